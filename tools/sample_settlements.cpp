/*
 * Gives farms opening balances and has them pay for what the ledger charged them. Payers writes
 * the balances at once but only collects the payments, since these come farm by farm and receipts
 * are entered by date. After sorting, each payment becomes a receipt, and ordinary ones are spread
 * over open invoices. Deliveries and invoices must therefore exist before this runs.
 */
#include "foundation/texts.h"
#include "sample.h"
#include "schema/sales_tables.h"
#include "settlements/farm_ledger.h"
#include "settlements/receipts.h"

namespace kriostor {
namespace {

// A payment waiting to be entered. The loop that enters them unpacks the fields by position, so
// their order here must match the names there.
struct Payment {
    Debt debt;
    QString pkt;
    QDate dat;
    QString pr;
    Decimal sum;
};

class Payers {
public:
    explicit Payers(Sample& sample) : sample_(sample), random_(sample.random), points_(sample.change[PKT]) {}

    /// Gives the farm its opening balances, and payments in proportion to what it was charged.
    void settle(const Account& account) {
        // The farm's first point found stands for it where no delivery names one.
        const QString pkt = points_.find(PKT.gosp, account.place.farm[GOSP.gosp])[PKT.pkt];
        // A farm with no charges gets a balance only if nothing was bought from it either, and
        // then in 15 cases of 100.
        if (account.dt == 0) {
            if (account.kt == 0 && random_.chance(15)) open(Debt::ordinary, account.place, random_.amount(300, 9000));
        } else {
            carry_over(account, pkt);
            pay_for_deliveries(account);
        }
        // Drawn apart from the ordinary debt, so a farm can have both kinds.
        if (random_.chance(3)) doubt(random_.chance(70) ? Debt::doubtful : Debt::hopeless, account.place, pkt);
    }

    std::vector<Payment> payments;

private:
    void open(Debt debt, const Place& place, Decimal ost) {
        sample_.change.append(openings_of(debt), {{OB.gosp, place.farm[GOSP.gosp]},
                                                  {OB.gname, place.farm[GOSP.gospname]},
                                                  {OB.rname, place.district[RAI.rainame]},
                                                  {OB.oname, place.region[OBL.oblname]},
                                                  {OB.cname, place.country[COUNTRY.countrynam]},
                                                  {OB.ost, ost}});
    }

    void pay(Debt debt, const QString& pkt, QDate dat, const QString& pr, Decimal sum) {
        // Weekend payments move to Monday: Saturday is day 6 and gains 2 days, Sunday is day 7 and
        // gains 1.
        if (dat.dayOfWeek() > Qt::Friday) dat = dat.addDays(8 - dat.dayOfWeek());
        // Checked after the move, which can carry a date into January. Sums of 0 or less are
        // dropped too, which covers deliveries fully set off and negative opening balances.
        if (dat.year() == sample_.year && sum > 0) payments.push_back({debt, pkt, dat, pr, sum});
    }

    void carry_over(const Account& account, const QString& pkt) {
        if (account.place.farm[GOSP.filiya] || !random_.chance(45)) return;
        // From -3 to 15 percent of the year's charges: 20,000 at 15 percent opens with 3,000. A
        // negative balance brings no payment, because pay() drops it.
        const Decimal ost = percent_of(account.dt, random_.between(-3, 15));
        open(Debt::ordinary, account.place, ost);
        if (random_.chance(80)) pay(Debt::ordinary, pkt, sample_.spread(random_.between(0, 30), 255), semen, ost);
    }

    void pay_for_deliveries(const Account& account) {
        // Drawn once per farm, as the percentage of its deliveries that get paid. Half of the
        // choices are 100, so about half of the farms pay for each delivery.
        const int reliability = random_.one_of({100, 100, 100, 95, 80, 60});
        // What the enterprise has bought from the farm is set off.
        Decimal set_off = account.kt;
        for (const Entry& entry : account.entries) {
            if (!is_debit(entry.source)) continue;
            // With 500 to set off and deliveries of 300 and 400, the first is covered whole and
            // the second by 200, leaving 200 to pay. The set-off is used up even by a delivery
            // that then stays unpaid.
            const Decimal covered = std::min(set_off, entry.amount);
            set_off -= covered;
            if (!random_.chance(reliability)) continue;
            const QString pr = entry.source == Source::ord     ? semen
                               : entry.source == Source::naklv ? vet_goods
                                                               : entry.document()[NAKLP.pr];
            // A delivery late in December can get a date in the next year; pay() drops it and the
            // debt stays open.
            pay(Debt::ordinary, entry.document()[NADP.pkt], entry.dat.addDays(random_.between(1, 25)), pr,
                entry.amount - covered);
        }
    }

    void doubt(Debt debt, const Place& place, const QString& pkt) {
        const Decimal ost = random_.amount(1000, 25000);
        open(debt, place, ost);
        for (int left = random_.between(0, debt == Debt::doubtful ? 3 : 1); left > 0; --left) {
            // Each payment is a quarter of the balance in round hundreds: 10,000 gives 25 * 100 =
            // 2,500. There are at most three, so part of the debt remains.
            pay(debt, pkt, sample_.spread(random_.between(0, 254), 255), semen, (ost / 400).rounded() * 100);
        }
    }

    static constexpr const char* semen = " 12";
    static constexpr const char* vet_goods = "  4";

    Sample& sample_;
    Random& random_;
    Table points_;
};

/// Spreads the receipt over its farm's open invoices, the latest first.
void pay_invoices(Sample& sample, const Row& receipt) {
    // Allocations are gathered in a buffer and reach the transaction only with the save at the
    // end.
    Buffer allocations = allocations_of(sample.session.tables, receipt);
    WorkTable offer = invoices_on_offer(sample.session, receipt, allocations);
    // Each invoice asks for its whole available amount, and limit_choice() is given the receipt's
    // sum as the bound.
    for (Row& invoice : offer) limit_choice(offer, invoice.set(ARF.chosen, invoice[ARF.available]), receipt[NADP.sum]);
    allocate(sample.session, offer, receipt, allocations);
    sample.change.save(allocations);
}

}  // namespace

void sample_settlements(Sample& sample) {
    const QString money = "  1";
    const LedgerRule rule{.period = DateRange::year(sample.year), .itemised = true};
    Payers payers(sample);
    for (const Account& account : farm_ledger(sample.session.tables, rule)) payers.settle(account);

    // A stable sort keeps payments of one day in the order they were collected, so the same seed
    // enters them alike.
    std::ranges::stable_sort(payers.payments, {}, &Payment::dat);
    int entered = 0;
    for (const auto& [debt, pkt, dat, pr, sum] : payers.payments) {
        // The time restarts after eight hours' worth of seconds. Two receipts with the same time
        // are thus at least 28,800 entries apart, which helps to keep their keys different.
        const QTime time = QTime(9, 0).addSecs(++entered % (8 * 3600));
        const Row receipt = sample.change.append(receipts_of(debt), {{NADP.nom, sample.random.digits(3)},
                                                                     {NADP.dat, dat},
                                                                     {NADP.pkt, pkt},
                                                                     {NADP.np, money},
                                                                     {NADP.pr, pr},
                                                                     {NADP.sum, sum},
                                                                     {NADP.prov, "31"},
                                                                     {NADP.nadp, fnp(dat, time, pkt, "1")}});
        // Doubtful and hopeless debts are settled against their own balances, not against
        // invoices.
        if (debt == Debt::ordinary) pay_invoices(sample, receipt);
    }
    sample.change.update(sample.change[NADPX].first(), {{NADPX.np, money}, {NADPX.pr, " 12"}});
}

}  // namespace kriostor
