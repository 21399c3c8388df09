#pragma once

// Technicians earn a net amount; the pay list finds the gross that leaves exactly that.

#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

struct PayTerms {
    int podatok = 0;    ///< tax benefit: 1, 2 or 3; anything else is none
    int dit = 0;        ///< children
    bool dit3 = false;  ///< benefit 2 is per child
    bool soc = false;   ///< social insurance is deducted
    bool prof = false;  ///< union dues
    bool zayn = false;  ///< unemployment insurance
    bool pens = false;  ///< the pension contribution
    Decimal prmin;      ///< the minimum wage

    /// From any row with the pay settings of GOSP.
    static PayTerms of(const Row& technician, Decimal prmin);
};

/// Each is rounded to the kopeck by itself.
struct Deductions {
    Decimal pension, social, unemployment, dues, tax;

    Decimal total() const { return pension + social + unemployment + dues + tax; }
};
Deductions deductions_from(Decimal gross, const PayTerms& terms);

/// The income tax.
Decimal rupd(Decimal taxable, Decimal gross, const PayTerms& terms, int months = 1);
/// Net from gross.
Decimal vm(Decimal gross, const PayTerms& terms);
/// Gross from net. Several grosses may leave one net; which is found depends on the first guess, which is rounded to
/// kopecks or else to hryvnias.
Decimal mon(Decimal net, const PayTerms& terms, bool kopecks = true);
/// The same from a lower first guess, without a pension contribution or a minimum wage.
Decimal mon0(Decimal net, PayTerms terms, bool kopecks = true);

/// What `mon` and `mon0`, and what `vm` and `rupd`, say when they are run by name and so without an amount.
void tell_no_net(Dialogs& dialogs);
void tell_no_gross(Dialogs& dialogs);

/// The row of PR_MIN that covers the month, or else the first.
Row minimum_wage(Tables& tables, int year, int month);

/// Computes the pay list of a processing month and puts it into the history in place of that month's last run.
Report tso_zp(Tables& tables, int year, int month);
/// Computes all twelve months into the history in the year's own folder. Nothing until the year is closed.
void tso_zp07(Tables& tables, int nyear);
/// Corrects the minimum wages of 2008.
void prmin(Tables& tables);

}  // namespace kriostor
