#pragma once

#include "../reports/sales_fixture.h"
#include "schema/technicians_tables.h"
#include "subsidies/dose_subsidy.h"
#include "subsidies/portions.h"

namespace kriostor {

/// Грім, at 9.00 a dose, has his own certificate and an index; Барон is admitted.
class SubsidiesTest : public SalesTest {
protected:
    SubsidiesTest() {
        set_bull(thunder, {{BULL.plem_sv, "ПС-1"}, {BULL.lpi, "+820"}});
        set_bull(baron, {{BULL.dopusk, 1}});
    }

    static RunRequest claim(Decimal target = 0) { return {DateRange::year(2024), "за 2024 рік", true, target}; }

    /// A technician's report for a month with one line of two doses a head.
    void heads(const QString& gosp, const QString& bull, int gol, int month = 2, const FieldValues& more = {}) {
        const int tso = tables[TSO].size() + 1;
        const DateRange period = DateRange::month(2024, month);
        add(TSO, {{TSO.tso, tso},
                  {TSO.gosp, gosp},
                  {TSO.dat1, period.from},
                  {TSO.dat2, period.last_day()},
                  {TSO.kdat, period.from},
                  {TSO.gol1, gol}});
        update(add(TSOD, {{TSOD.tso, tso}, {TSOD.sp_vet, 1}, {TSOD.bull, bull}, {TSOD.kol, gol * 2}, {TSOD.gol, gol}}),
               more);
    }
    void compensate(const PortionKind& kind, const WorkTable& rows) {
        Portions portions(session, kind);
        portions.save(rows, "за лютий");
        portions.compensate(portions.waiting());
    }
};

}  // namespace kriostor
