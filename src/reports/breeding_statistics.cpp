/*
 * Builds the breeding reports on one pattern: a BucketSheet describes the work table with its
 * columns, key, dose buckets and the test of which documents count; count_doses fills it from a
 * table of documents; percentages are set; and unless_empty turns the rows into a report or a
 * message. The helpers make the common sheets, and each report adjusts its copy before counting.
 * Reports with several sections count more than once or with several tests, and mark the added
 * rows in `kod`. The yearly comparison also reads the tables of the closed year before.
 */
#include "reports/breeding_statistics.h"

#include "platform/text/strings.h"
#include "reports/dose_buckets.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

using Columns = std::vector<Column>;

constexpr WholeField kod{"kod", 2};             ///< section of a table
constexpr WholeField kod_c{"kod_c", 1};         ///< 1 for a seller abroad
constexpr WholeField doz_potr{"doz_potr", 11};  ///< doses needed for a year
constexpr WholeField doz_0{"doz_0", 8};         ///< a year before: all doses
constexpr WholeField dozd_0{"dozd_0", 8};       ///< admitted
constexpr WholeField dozdt_0{"dozdt_0", 8};     ///< subsidised

Message no_data() {
    return {"Дані відсутні!", Icon::exclamation};
}

Columns by_district() {
    return {COUNTRY.countrynam, OBL.oblname, RAI.rainame, POR.porname};
}

Columns by_farm() {
    return {COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname, POR.porname};
}

Columns money_columns() {
    return {prc, prcdot, BULL.d_dot, ORD.sum};
}

Columns operator+(Columns first, const Columns& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Matches a part of the name in any case, so both "Україна" and "УКРАЇНА" pass. It takes any row
// with a country name, be it from the directory or from a finished work table.
bool is_ukraine(const Row& country) {
    return country[COUNTRY.countrynam].contains(u"УКРА", Qt::CaseInsensitive);
}

// The own farm's code is read once, when the test is made, and not for each document.
DoseTest not_own_farm(const Session& session) {
    return [own = Code(session.settings.pcpgosp)](auto& doses) { return doses.place.farm.code(GOSP.gosp) != own; };
}

DoseTest home_sale(const Session& session) {
    // Asked of every document of a pass: each country's name is read and searched once.
    const auto in_ukraine = [known = std::make_shared<QHash<Code, bool>>()](auto& doses) {
        const Code country = doses.place.country.code(COUNTRY.country);
        auto found = known->constFind(country);
        if (found == known->constEnd()) found = known->insert(country, is_ukraine(doses.place.country));
        return *found;
    };
    return both(not_own_farm(session), in_ukraine);
}

DoseTest dairy() {
    return [](auto& doses) { return doses.bull.napr == 1; };
}

DoseTest certified() {
    return [](auto& doses) { return !is_blank(doses.bull.bull[BULL.plem_sv]); };
}

DoseTest farm_with(FlagField flag) {
    return [flag](auto& doses) { return doses.place.farm[flag]; };
}

bool without_lpi(const CountedDoses& doses) {
    return !doses.bull.has_lpi;
}

MaybeReport unless_empty(Session& session, WorkTable rows, const ReportRequest& request,
                         const Message& when_empty = no_data()) {
    if (rows.empty()) return nothing_to_print(session, when_empty);
    // The table's name is also the name of the layout, and must be taken before the rows are moved
    // away.
    const QString layout = rows.name();
    Report report = headed_report(session, layout, std::move(rows), request);
    // With 2024 as the session's year, pcyear1 is "2025" and year_por is "2023".
    report.variables.insert(
        {{"pcyear1", QString::number(session.nyear + 1)}, {"year_por", QString::number(session.nyear - 1)}});
    return report;
}

// Sales per district and breed

std::vector<FieldName> subsidy_buckets() {
    return {"dozdot", "dozdot_pot", "dozdot_15", "dozdot_9", "dozdot_4", "dozdot_poh", "dt_beef", "dt_beef9"};
}

BucketSheet district_sheet(const Session& session, const char* name, const DoseTest& counts) {
    std::vector<FieldName> names = subsidy_buckets();
    // The two totals go in front of the subsidy buckets; "doz" must be among them, as
    // district_report bases its percentages on it.
    names.insert(names.begin(), {"doz", "dozd"});
    return {name, by_district(), dose_buckets(names), money_columns(), by_district(), both(counts, home_sale(session))};
}

/// Here only a subsidy paid in full counts, and none on sales to a breeding enterprise.
BucketSheet certified_sheet(const Session& session, const char* name, const DoseTest& counts) {
    // Only the subsidy buckets are narrowed. The totals "doz" and "dozd" go on counting every sale
    // that passes the sheet's own test.
    BucketSheet sheet = district_sheet(session, name, counts);
    narrow_buckets(sheet.buckets, subsidy_buckets(),
                   [](auto& doses) { return doses.bull.paid_in_full && !doses.place.farm[GOSP.plem]; });
    return sheet;
}

MaybeReport district_report(Session& session, const ReportRequest& request, const BucketSheet& sheet,
                            const Message& when_empty = no_data()) {
    WorkTable rows = count_doses(session.tables, ORD, request.scope(), sheet);
    set_percentages(rows, "doz");
    return unless_empty(session, std::move(rows), request, when_empty);
}

// The numbered tables

std::vector<Bucket> ten_buckets() {
    return dose_buckets({"doz", "dozd", "dozdot", "dozdot_pot", "dozdot_15", "dozdot_9", "dozdot_4", "dozdot_0",
                         "dozdot_poh", "dozdot_p0"});
}

BucketSheet breed_sheet(const char* name, Columns after) {
    return {name, {POR.porname}, ten_buckets(), std::move(after), {POR.porname}, dairy()};
}

BucketSheet farm_sheet(const char* name, const DoseTest& counts) {
    return {name, by_farm(), ten_buckets(), money_columns(), by_farm(), both(dairy(), counts)};
}

// The percentages go by "dozd" here, where the district reports go by "doz", so the sheet must
// have that bucket.
WorkTable numbered_table(Tables& tables, const TableRef& documents, const Scope& scope, const BucketSheet& sheet) {
    WorkTable rows = count_doses(tables, documents, scope, sheet);
    set_percentages(rows, "dozd");
    return rows;
}

MaybeReport sold_to_farms_with(FlagField flag, const char* name, Session& session, const ReportRequest& request) {
    const BucketSheet sheet = farm_sheet(name, both(farm_with(flag), home_sale(session)));
    return unless_empty(session, numbered_table(session.tables, ORD, request.scope(), sheet), request);
}

/// A breed needs a tenth more than was sent of it in the year, wherever that went.
void set_semen_need(Tables& tables, WorkTable& upl_n) {
    // Sums the whole of ORD without a scope, so neither dates nor sector limit it. The inner join
    // drops orders whose bull is not in the directory.
    const WorkTable sent = Query(tables, R"(
        SELECT por, sum(doz) AS doz FROM ORD JOIN BULL ON BULL.bull = ORD.bull GROUP BY por)")
                               .run();
    for (const Row& breed : sent) {
        // Breeds are matched by code, so the table must carry POR.por. A breed that was sent but
        // has no row is passed over. With 200 doses sent, the need is 1.1 × 200 = 220.
        const auto row = std::ranges::find(upl_n, breed[POR.por], [](const Row& any) { return any[POR.por]; });
        if (row != upl_n.end()) row->set(doz_potr, 1.1_d * breed[ORD.doz]);
    }
}

// The comparison with the year before

/// Section 0 is all farms, 1 the breeding plants and 2 the breeding reproducers.
WorkTable three_sections(Tables& tables, const Scope& scope, const BucketSheet& sheet) {
    // One count yields a table for each test, in the order of the tests, so the index of a table
    // is its section number. A sale to a breeding plant is counted in section 0 and again in
    // section 1.
    std::vector<WorkTable> counted = count_doses(
        tables, ORD, scope, sheet, {[](auto&) { return true; }, farm_with(GOSP.plem_z), farm_with(GOSP.plem_r)});
    WorkTable& sections = counted.front();
    for (int section = 1; section < std::ssize(counted); ++section) {
        for (const Row& row : counted[section]) sections.append_copy(row).set(kod, section);
    }
    // `sections` is a reference into the vector, so without the move the whole table would be
    // copied.
    return std::move(sections);
}

void add_year_before(Session& session, const ReportRequest& request, WorkTable& upl_y) {
    std::vector<TableRef> needed = order_join_tables();
    needed.emplace_back(POR);
    // The breeds are needed besides the tables that orders join, since the sheet names its rows by
    // them. Without a closed year the report keeps its rows, and the columns for the year before
    // stay unfilled.
    const auto past = closed_year(session.tables, session.nyear - 1, needed);
    if (!past) return;

    Scope scope = request.scope();
    // The range ends with the day after its last, so the last day is shifted and one day added.
    // For a period up to 28 February 2024 this gives 1 March 2023; shifting the end itself, 29
    // February, would give 28 February 2023 and lose a day. The scope must have a period, as it is
    // dereferenced unchecked.
    scope.period = DateRange{scope.period->from.addYears(-1), scope.period->last_day().addYears(-1).addDays(1)};
    // `kod` has to be a column here too, because three_sections writes the section number into it.
    BucketSheet sheet = breed_sheet("UPL_Y0", {kod});
    sheet.counts = both(dairy(), home_sale(session));
    for (const Row& before : three_sections(*past, scope, sheet)) {
        // The rows of the year before carry no breed code, so a breed is recognised by its section
        // and its trimmed name.
        const auto same = std::ranges::find_if(upl_y, [&](const Row& now) {
            return now[kod] == before[kod] && now[POR.porname].trimmed() == before[POR.porname].trimmed();
        });
        // A breed sold only in the year before gets a row of its own, with nothing but its name,
        // section and the earlier figures.
        Row& row = same != upl_y.end() ? *same : upl_y.append({{POR.porname, before[POR.porname]}, {kod, before[kod]}});
        row.set(doz_0, before["doz"]).set(dozd_0, before["dozd"]).set(dozdt_0, before["dozdot"]);
    }
}

}  // namespace

MaybeReport sperop(Session& session, const ReportRequest& request) {
    // Every direction above 0 counts, where dairy() wants exactly 1.
    const auto with_direction = [](auto& doses) { return doses.bull.napr > 0; };
    return district_report(session, request, district_sheet(session, "SPEROP", with_direction));
}

MaybeReport speropm(Session& session, const ReportRequest& request) {
    return district_report(session, request, district_sheet(session, "SPEROPM", dairy()));
}

MaybeReport speropp(Session& session, const ReportRequest& request) {
    BucketSheet sheet = certified_sheet(session, "SPEROPP", certified());
    // The district columns remain in the table, but rows are now told apart by breed alone.
    sheet.key = {POR.porname};
    return district_report(session, request, sheet, no_data_in(request));
}

MaybeReport speropl(Session& session, const ReportRequest& request) {
    // Only farms flagged `plem` count here, and certified_sheet grants those no subsidy, so the
    // subsidy buckets of this report stay at zero.
    BucketSheet sheet = certified_sheet(session, "SPEROPL", both(certified(), farm_with(GOSP.plem)));
    sheet.key = sheet.before = by_district() + Columns{GOSP.gospname};
    sheet.after.push_back(GOSP.plem);
    return district_report(session, request, sheet, {"дані відсутні!", Icon::exclamation});
}

MaybeReport upl_n(Session& session, const ReportRequest& request) {
    // POR.por and doz_potr are there for set_semen_need, which finds the row by the one and fills
    // the other. The stock is counted with an empty scope, so the request's period and sector have
    // no effect.
    BucketSheet sheet = breed_sheet("UPL_N", {prc, prcdot, BULL.d_dot, POR.por, doz_potr});
    narrow_buckets(sheet.buckets, {"dozdot_poh", "dozdot_p0"}, without_lpi);
    WorkTable rows = numbered_table(session.tables, BANK, {}, sheet);
    set_semen_need(session.tables, rows);
    return unless_empty(session, std::move(rows), request);
}

MaybeReport upl_f(Session& session, const ReportRequest& request) {
    const auto packed_in = [](const char* name, int fas) {
        return Bucket{{name, 9}, [fas](auto& doses) { return number_in(doses.document[BANK.fas]) == fas; }};
    };
    const auto by_progeny = [](auto& doses) { return doses.bull.admitted && doses.bull.has_lpi; };
    // A bull with both indexes counts by progeny only, so no dose falls into both pairs of
    // buckets.
    const auto by_pedigree = [](auto& doses) { return doses.bull.admitted && doses.bull.has_pi && without_lpi(doses); };
    // Stock whose packaging is not in the FAS directory is left out of the whole table.
    const DoseTest known_packaging = [packagings = session.tables[FAS]](auto& doses) {
        return static_cast<bool>(packagings.find(FAS.fas, doses.document[BANK.fas]));
    };
    BucketSheet sheet = breed_sheet("UPL_F", {});
    sheet.counts = both(dairy(), known_packaging);
    sheet.buckets = {packed_in("doz1", 1),
                     packed_in("doz3", 3),
                     packed_in("dozdot_1", 1).only(by_progeny),
                     packed_in("dozdot_3", 3).only(by_progeny),
                     packed_in("dozdot_p1", 1).only(by_pedigree),
                     packed_in("dozdot_p3", 3).only(by_pedigree)};
    return unless_empty(session, count_doses(session.tables, BANK, {}, sheet), request);
}

MaybeReport upl_z(Session& session, const ReportRequest& request) {
    const BucketSheet sheet = breed_sheet("UPL_Z", {prc, prcdot});
    return unless_empty(session, numbered_table(session.tables, SPER, request.scope(), sheet), request);
}

MaybeReport upl_s(Session& session, const ReportRequest& request) {
    // Sellers abroad count as well, so this uses not_own_farm and not home_sale, which would drop
    // them.
    BucketSheet sheet = farm_sheet("UPL_S", both(farm_with(GOSP.plem), not_own_farm(session)));
    sheet.before.insert(sheet.before.begin(), kod_c);
    WorkTable rows = numbered_table(session.tables, POST, request.scope(), sheet);
    // Set from the finished row, whose country name comes with by_farm(). Sorting then puts the
    // home sellers, 0, before those abroad, 1.
    for (Row& row : rows) row.set(kod_c, is_ukraine(row) ? 0 : 1);
    rows.sort({kod_c});
    return unless_empty(session, std::move(rows), request);
}

MaybeReport upl_r(Session& session, const ReportRequest& request) {
    BucketSheet sheet = breed_sheet("UPL_R", money_columns() + Columns{kod});
    sheet.before = by_district();
    sheet.counts = both(dairy(), home_sale(session));
    Scope scope = request.scope();
    WorkTable rows = numbered_table(session.tables, ORD, scope, sheet);

    scope.sector = {Sector::private_sector};
    // Narrowed only after the first count: the rows for all sectors keep the wider bucket, and
    // only those of the private sector, marked 1, ask for a subsidy paid in full.
    narrow_buckets(sheet.buckets, {"dozdot_poh"}, [](auto& doses) { return doses.bull.paid_in_full; });
    for (const Row& row : numbered_table(session.tables, ORD, scope, sheet)) rows.append_copy(row).set(kod, 1);
    return unless_empty(session, std::move(rows), request);
}

MaybeReport upl_p(Session& session, const ReportRequest& request) {
    return sold_to_farms_with(GOSP.plem, "UPL_P", session, request);
}

MaybeReport upl_g(Session& session, const ReportRequest& request) {
    return sold_to_farms_with(GOSP.pg, "UPL_G", session, request);
}

MaybeReport upl_y(Session& session, const ReportRequest& request) {
    BucketSheet sheet = breed_sheet("UPL_Y", Columns{doz_0, dozd_0, dozdt_0} + money_columns() + Columns{kod});
    sheet.before = by_district() + Columns{POR.por};
    sheet.key = {POR.porname, POR.por};
    sheet.counts = both(dairy(), home_sale(session));
    WorkTable rows = three_sections(session.tables, request.scope(), sheet);
    add_year_before(session, request, rows);
    // Percentages and sorting come last, since three_sections and add_year_before both append rows
    // at the end. Sorted by section and then by name, a breed known only from the year before
    // falls into its place.
    set_percentages(rows, "dozd");
    rows.sort({kod, POR.porname});
    return unless_empty(session, std::move(rows), request);
}

}  // namespace kriostor
