/*
 * Builds the lists of farms by debt from the accounts that `farm_ledger` returns. Each public
 * report function sets up a `LedgerRule`, drops the accounts it does not want, copies the rest
 * into a work table and sorts it. `who`, `whoiswho` and `borg3` share the `BORG` columns and the
 * variables of `list_report`, while `z_sumn` has tables and variables of its own. `comma_amount`
 * words the amounts inside the text columns.
 */
#include "settlements/debtor_lists.h"

#include "schema/vet_tables.h"
#include "settlements/turnover_sheet.h"
#include "vet/vet_invoice.h"

namespace kriostor {
namespace {

constexpr NumberField amount_field(FieldName name) {
    return {name, OB.ost.width, 2};
}

WorkTable empty_borg(const std::vector<Column>& more) {
    std::vector<Column> columns = {OBM.countrynam, OBM.oblname, OBM.rainame, OBM.gospname, OB.ost,  OBM.gosp, OBM.dt,
                                   OBM.kt,         OBM.ost1,    OBM.obl,     OBM.rai,      OBM.kdo, OBM.kdr,  OBM.kdc};
    columns.insert(columns.end(), more.begin(), more.end());
    return {"BORG", columns};
}

// The returned row is still open for the caller's extra columns, which the callers fill before
// they append the next account.
Row& append_account(WorkTable& borg, const Account& account) {
    Row& row =
        borg.append({{OB.ost, account.ost}, {OBM.dt, account.dt}, {OBM.kt, account.kt}, {OBM.ost1, account.ost1()}});
    account.place.copy_to(row);
    return row;
}

// Holds what `who` and `whoiswho` have in common. Each then adds its own setting, families or
// itemised entries, before the ledger runs.
LedgerRule rule_of(const Session& session, const DebtorScope& scope) {
    LedgerRule rule{.period = scope.period.range, .filter = scope.filter, .sector = scope.sector};
    if (scope.plsum) rule.add_doubtful_debts();
    rule.add_technicians(session.ptso_ob);
    return rule;
}

Report list_report(const Session& session, const char* layout, WorkTable borg, const DebtorScope& scope) {
    Report report{layout, std::move(borg)};
    report.variables = {{"pctitle", scope.period.pctitle},
                        {"pddat", scope.period.range.from},
                        {"pddat2", scope.period.range.to},
                        {"pddat3", scope.period.range.last_day()},
                        {"pcz_c_name", scope.filter.pcZ_C_NAME},
                        {"pcgspn", sector_caption(session, scope.sector)},
                        {"plsum", scope.plsum},
                        {"plcountry", has_several_countries(report.rows)}};
    return report;
}

struct Kind {
    const char* label;
    const char* pr;  ///< the product that its receipts name
    NumberField dt;
    NumberField kt;
};
constexpr Kind semen{"сперма", " 12", amount_field("dt1"), amount_field("kt1")};
constexpr Kind nitrogen{"азот", " 13", amount_field("dt2"), amount_field("kt2")};
constexpr Kind vet_goods{"веттовари", "  4", amount_field("dt3"), amount_field("kt3")};
constexpr Kind other{"iнше", "", amount_field("dt4"), amount_field("kt4")};
// `split_by_kind` relies on this order: it writes to places 0, 2 and 3 by number, and the last
// place takes the receipts whose product is not recognised.
constexpr Kind kinds[] = {semen, nitrogen, vet_goods, other};

constexpr const char* liquid_nitrogen = "  17";

// Spreads the entries of an itemised account over the columns by kind: deliveries by their source,
// receipts by the product they name.
void split_by_kind(const Account& account, const Table& vet_lines, Row& row) {
    // Summed apart from the row, whose columns stay empty where nothing went.
    std::optional<Decimal> dt[std::size(kinds)], kt[std::size(kinds)];
    // The first amount turns an empty total into a number, so a kind with entries that add up to 0
    // is still told from a kind without entries.
    const auto add = [](std::optional<Decimal>& to, Decimal amount) { to = to.value_or(0) + amount; };
    Decimal nitrogen_lines;
    for (const Entry& entry : account.entries) {
        const auto& [source, recno, dat, amount, table] = entry;
        if (source == Source::ord) add(dt[0], amount);
        if (source == Source::naklp) add(dt[3], amount);
        if (source == Source::naklv) {
            add(dt[2], amount);
            // Nitrogen sold on vet invoices is already inside `dt[2]`. It is gathered here and
            // moved to its own column at the end.
            nitrogen_lines += charged_amount_of(vet_lines, entry.document(), liquid_nitrogen);
        }
        if (source == Source::nadp || is_repayment(source)) {
            const QString pr = entry.document()[NADP.pr];
            // The codes are compared whole, leading spaces included.
            const auto kind = std::ranges::find_if(kinds, [&](const Kind& k) { return pr == QLatin1StringView(k.pr); });
            add(kt[kind == std::end(kinds) ? std::size(kinds) - 1 : kind - std::begin(kinds)], amount);
        }
    }
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        if (dt[kind]) row.set(kinds[kind].dt, *dt[kind]);
        if (kt[kind]) row.set(kinds[kind].kt, *kt[kind]);
    }
    // The cap keeps the vet column from falling below zero. With 500 on vet invoices and 120 of
    // nitrogen lines the row gets 120 and 380; with 130 of lines against 125 it gets 125 and 0.
    // The vet total must be in the row before this line and be reduced only after it.
    row.set(nitrogen.dt, std::min(nitrogen_lines, row[vet_goods.dt]));
    row.add(vet_goods.dt, -row[nitrogen.dt]);
}

// A line takes 13 + 13 + 14 + 1 = 41 places, so four kinds make 164 and fit the 170 of `mem`.
// Wider columns or a fifth kind would need a longer field.
QString kind_lines(const Row& row) {
    const auto cell = [](Decimal amount, int width) {
        // A zero becomes blanks of the same width, so the columns stay aligned.
        return amount == 0 ? QString(width, ' ') : comma_amount(amount, width);
    };
    QString lines;
    for (const Kind& kind : kinds) {
        if (row[kind.dt] == 0 && row[kind.kt] == 0) continue;
        lines += QString(kind.label).leftJustified(13) + cell(row[kind.dt], 13) + cell(row[kind.kt], 14) + ' ';
    }
    return lines;
}

}  // namespace

// Groups the whole digits in threes and pads on the left. For -1234.5 the digits are "-1234.50",
// `whole` is 4 and `commas` is 1, so the text is "-1,234.50" with four spaces before it at width
// 13. An amount longer than `width` is not cut.
QString comma_amount(Decimal amount, int width) {
    const QString digits = amount.to_text(2);
    const qsizetype first_digit = digits.startsWith(u'-') ? 1 : 0;
    const qsizetype whole = digits.size() - 3 - first_digit;  // to_text(2) ends in a point and two places
    // Three digits need no comma, four to six need one, seven need two.
    const qsizetype commas = (whole - 1) / 3;
    const qsizetype length = digits.size() + commas;
    // Written in place: an act words an amount on each of its lines.
    QString text(std::max<qsizetype>(width, length), Qt::Uninitialized);
    // The text starts uninitialised, so the padding, digits and commas written below must add up
    // to exactly its size.
    QChar* out = text.data();
    for (qsizetype pad = text.size() - length; pad > 0; --pad) *out++ = u' ';
    for (qsizetype at = 0; at < digits.size(); ++at) {
        const qsizetype left = whole + first_digit - at;  // whole digits from here to the point
        // A minus sign is never followed by a comma, and past the point `left` is no longer
        // positive, so the decimals get none.
        if (at > first_digit && left > 0 && left % 3 == 0) *out++ = u',';
        *out++ = digits[at];
    }
    return text;
}

Report who(Session& session, const DebtorScope& scope, Debtors pnpar, Decimal pnbsum) {
    LedgerRule rule = rule_of(session, scope);
    rule.branches = Branches::families;
    WorkTable borg = empty_borg({OBM.filiya, OBM.gosp1, OBM.prym});
    // Owing means at least one kopeck. For `Debtors::all_farms` this value is not used.
    const Decimal least = pnpar == Debtors::owing ? 0.01_d : pnbsum;
    for (const Account& account : farm_ledger(session.tables, rule)) {
        // Blank accounts are left out even of the list of all farms. A debt equal to the limit
        // stays: with 10000 a farm at 10000.00 is kept and one at 9999.99 is not.
        if (account.is_blank() || (pnpar != Debtors::all_farms && account.ost1() < least)) continue;
        append_account(borg, account).set(OBM.prym, account.note());
    }
    sort_by_org(borg);
    Report report = list_report(session, "WHO", std::move(borg), scope);
    report.variables.insert({{"pnbsum", pnbsum}, {"debtors_only", pnpar != Debtors::all_farms}});
    return report;
}

Report whoiswho(Session& session, const DebtorScope& scope) {
    constexpr TextField mem0{"mem0", 40}, mem{"mem", 170};
    LedgerRule rule = rule_of(session, scope);
    // `split_by_kind` walks the entries of each account, so the ledger has to keep them.
    rule.itemised = true;
    WorkTable borg = empty_borg(
        {semen.dt, nitrogen.dt, vet_goods.dt, other.dt, semen.kt, nitrogen.kt, vet_goods.kt, other.kt, mem0, mem});
    const Table vet_lines = session.tables[NAKLD];
    for (const Account& account : farm_ledger(session.tables, rule)) {
        if (account.is_blank()) continue;
        Row& row = append_account(borg, account);
        split_by_kind(account, vet_lines, row);
        row.set(mem0, comma_amount(account.ost, 13) + comma_amount(account.dt, 13) + comma_amount(account.kt, 13));
        // Has to follow `split_by_kind`, because the text is made from the cells that it fills.
        row.set(mem, kind_lines(row));
    }
    sort_by_org(borg);
    return list_report(session, "WHOISWHO", std::move(borg), scope);
}

Report borg3(Session& session) {
    constexpr NumberField same_debt[] = {amount_field("borg1"), amount_field("borg2"), amount_field("borg3")};
    // The range ends tomorrow because its end is not included, so today's documents count as
    // movement.
    const DebtorScope scope{.period = {{QDate(session.nyear, 1, 1), session.today().addDays(1)}}};
    const LedgerRule rule{.period = scope.period.range,
                          .sources = {Source::ord, Source::naklv, Source::naklp, Source::nadp, Source::post}};
    WorkTable borg = empty_borg({std::begin(same_debt), std::end(same_debt)});
    for (const Account& account : farm_ledger(session.tables, rule)) {
        // The test is on the totals, so a farm whose documents add up to zero on both sides also
        // counts as unmoved.
        if (account.ost > 0 && account.dt == 0 && account.kt == 0) append_account(borg, account);
    }
    int year = session.nyear;
    for (const NumberField& column : same_debt) {
        // The year steps back before the check, so a missing year leaves its column empty without
        // shifting the others. In 2024 `borg1` stands for 2023, `borg2` for 2022 and `borg3` for
        // 2021.
        const TableRef closed = in_folder(closed_year_folder(--year), OB);
        if (!session.tables.exists(closed)) continue;
        const Table openings = session.tables[closed];
        for (Row& row : borg) {
            // Only an equal opening amount marks the year. A debt that was 500 then and is 501 now
            // leaves the cell empty.
            if (openings.find(OB.gosp, row[OB.gosp])[OB.ost] == row[OB.ost]) row.set(column, row[OB.ost]);
        }
    }
    borg.sort({OBM.kdc, OBM.countrynam, OBM.gosp});
    return list_report(session, "BORG3", std::move(borg), scope);
}

Report z_sumn(Session& session, Debt debt, QDate pddat) {
    const bool doubtful = debt == Debt::doubtful;
    // Kept in a named variable so that the hold on the receipts lasts until the function returns,
    // over the whole reading of the ledger.
    const Hold repayments = session.tables.use_exclusively(receipts_of(debt));
    // The debts list needs a farm's district and region only, not its country.
    const LedgerRule rule{.period = {QDate(), pddat},
                          .reach = Reach::region,
                          .openings = {openings_of(debt)},
                          .sources = {doubtful ? Source::nadpsb : Source::nadpbb}};
    constexpr NumberField sum = amount_field("sum");
    const std::vector<Column> columns = {OBM.oblname, OBM.rainame, OBM.gospname, OB.ost, OBM.gosp, sum, OBM.ost1};
    WorkTable debts(doubtful ? "PR_OST1" : "PR_OST2", columns);
    WorkTable unmatched("UNMATCHED", columns);
    for (const Account& account : farm_ledger(session.tables, rule)) {
        if (account.is_blank()) continue;
        // An account that is not blank but opened at zero has only movements, so it goes to the
        // list of repayments that meet no debt.
        WorkTable& list = account.ost == 0 ? unmatched : debts;
        account.place.copy_to(list.append({{OB.ost, account.ost}, {sum, account.kt}, {OBM.ost1, account.ost1()}}));
    }
    // Both lists are sorted before the report takes them, one by move and the other by copy.
    for (WorkTable* list : {&debts, &unmatched}) list->sort({OBM.oblname, OBM.rainame, OBM.gospname});
    return {"Z_SUMN",
            std::move(debts),
            {{"pctit", doubtful ? "СУМНIВНI БОРГИ" : "БЕЗНАДIЙНI БОРГИ"},
             {"pddat", pddat},
             {"has_unmatched", !unmatched.empty()}},
            {unmatched}};
}

}  // namespace kriostor
