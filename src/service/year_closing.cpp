/*
 * Closes the working year: its tables are copied or divided into a folder of their own, and
 * balances are carried into the next year. Closing runs the steps in a fixed order on one
 * Transaction, with the commit as the last step, so an Error in an earlier one leaves the data as
 * it was. Only after that does zakl move the session itself to the new year. What the user should
 * hear about afterwards is gathered in ClosingRemarks.
 */
#include "service/year_closing.h"

#include <QScopeGuard>

#include "foundation/lookup.h"
#include "platform/host/paths.h"
#include "platform/transfer/progress_line.h"
#include "schema/service_tables.h"
#include "schema/shell_tables.h"
#include "service/reindex.h"
#include "service/table_tools.h"
#include "settlements/turnover_sheet.h"
#include "stock/dose_stock.h"
#include "technicians/movements.h"
#include "technicians/reconciliation.h"
#include "vet/vet_stock.h"

namespace kriostor {
namespace {

// One definition serves the dat column of all the tables divided by date.
constexpr DateField dat{"dat"};

/// Divided between the two years by their date.
constexpr const char* dated_documents[] = {"ORD",    "NAKLP",  "SPER",   "BRAK",   "POVERN", "NADP",   "POST",
                                           "P_NAKL", "NAKLV",  "TALON",  "SPIS",   "NAKLS",  "RFAKT",  "OPL_BB",
                                           "OPL_SB", "NAKLPV", "NAKLUV", "SVID_P", "SVID_V", "NADPSB", "NADPBB"};
/// Still in force next year, so the closed year only gets a copy of its part.
constexpr const char* dated_terms[] = {"DOG", "CENA_BULL", "CENA_VET"};
/// The closed year keeps these as they stood.
constexpr const char* openings[] = {"OB", "OB_SB", "OB_BB", "OTSO", "OTSOD", "OTALON", "BANK", "GLOB"};

/// The field that joins the two bears the header table's name.
struct Lines {
    const char* lines;
    const char* headers;
};
constexpr Lines document_lines[] = {{"NAKLD", "NAKLV"},  {"NAKLPD", "NAKLPV"}, {"NAKLUD", "NAKLUV"},
                                    {"RVKLAD", "RFAKT"}, {"TSOD", "TSO"},      {"SPISD", "SPIS"}};

// Updates the row of that kod, or adds one when GLOB has none yet.
void set_glob(Transaction& change, const char* kod, int value) {
    const Row stored = change[GLOB].find(GLOB.kod, kod);
    change.update(stored ? stored : change[GLOB].new_row(), {{GLOB.kod, kod}, {GLOB.znach, value}});
}

// Holds one closing from start to end and is run once. Table names without a folder mean the data
// folder in use, and closed() gives the same table in the closed year's folder.
class Closing {
public:
    explicit Closing(Session& session)
        : session_(session),
          tables_(session.tables),
          change_(session.tables),
          year_(session.nyear),
          folder_(closed_year_folder(year_)) {}

    // The vet sheet is computed before the steps because they change the tables, and it is needed
    // only in open_next_year. Each step builds on the earlier ones, so their order matters.
    ClosingRemarks run() {
        check_year();
        // The year's folder is made by the commit, and is gone again when the commit is undone.
        const WorkTable vet_sheet = vet_ob(tables_, DateRange::year(year_));
        const std::function<void()> steps[] = {
            // Whole copies come first: a list that names a divided table must not undo the division.
            [&] { copy_whole_tables(); },   [&] { carry_balances(); },          [&] { divide_documents(); },
            [&] { recount_closed_year(); }, [&] { open_next_year(vet_sheet); }, [&] { change_.commit(); },
        };
        const QString title = QString("Закриття %1 року").arg(year_);
        const ProgressLine progress(session_.dialogs, title);
        for (qsizetype done = 0; done < std::ssize(steps); ++done) {
            session_.dialogs.progress(title, done, std::ssize(steps));
            steps[done]();
        }
        return remarks_;
    }

private:
    TableRef closed(const TableRef& table) const { return in_folder(folder_, table); }
    // Documents of earlier years count as closed too: when 2024 is closed, 30.12.2023 and
    // 31.12.2024 go to the closed year and 01.01.2025 stays. A null QDate has year 0, so it falls
    // on the closed side.
    bool in_closed_year(QDate day) const { return day.year() <= year_; }

    /// Another PC may have closed the year, or restored an archive, since this session read it.
    void check_year() const {
        if (session_.old_year()) throw Error("Закрити можна лише поточний рік.");
        const int stored = stored_year(change_[GLOB]);
        if (stored != year_) throw Error(QString("Поточний рік бази даних - %1, а не %2.").arg(stored).arg(year_));
    }

    /// False for a table that this installation does not have.
    bool copy(const TableRef& table) {
        if (!tables_.exists(table)) return false;
        change_.copy(table, closed(table));
        return true;
    }

    void copy_whole_tables() {
        // Set before GLOB is copied below, so the closed year keeps month 12 and its own year_vv;
        // open_next_year later changes only the current GLOB.
        set_glob(change_, "tec_mis", 12);
        for (const QString& name : listed_names(change_[CP_DOV].rows(), CP_DOV.fname)) {
            const TableRef table(name);
            if (tables_.exists(in_folder("DATA", table))) change_.copy(in_folder("DATA", table), closed(table));
        }
        for (const char* name : openings) copy(TableRef(name));
        // Copied as a file, not as a table, and passed over when there is none.
        if (const auto passwords = session_.host.find(tables_.path_of(PVCD))) {
            change_.put_file(join_path(folder_, PVCD.definition.name), passwords->host_path);
        }
        // Emptied before it is copied, so both years get it without rows.
        if (const TableRef bags("BAGS"); tables_.exists(bags)) {
            change_.clear(bags);
            copy(bags);
        }
    }

    // Runs after the openings were copied, because it overwrites them with the closing balances,
    // and before the documents are divided, because the repayments of the closed year must still
    // be in the current tables.
    void carry_balances() {
        carry_farm_balances(session_, change_);
        const TechnicianBalances held = tso_y_closing(tables_, year_);
        write_technician_openings(change_, held);
        remarks_.unreadable_talons = held.unreadable_talons;
        reduce_debts(OB_SB, NADPSB);
        reduce_debts(OB_BB, NADPBB);
    }

    // Sums the closed year's repayments by the farm of their point, then takes each sum off the
    // farm's debt: 500 owed with 120 and 80 repaid leaves 300. Repayments whose point is not in
    // PKT are left out. A farm with no row in the debts table gets none; its sum goes into the
    // remarks instead.
    void reduce_debts(const TableDef& debts, const TableDef& repayments) {
        std::map<QString, Decimal> repaid;
        for (const Row& repayment : change_[repayments]) {
            const Row point = entry_of(tables_, PKT, repayment[NADP.pkt]);
            if (point && in_closed_year(repayment[dat])) repaid[point[PKT.gosp]] += repayment[NADP.sum];
        }
        WorkTable without_debt(repayments.name, {GOSP.gosp, GOSP.gospname, NADP.sum});
        for (const auto& [gosp, sum] : repaid) {
            if (Row debt = change_[debts].find(OB.gosp, gosp)) {
                change_.save(debt.add(OB.ost, -sum));
            } else {
                without_debt.append(
                    {{GOSP.gosp, gosp}, {GOSP.gospname, name_of(tables_, GOSP, gosp)}, {NADP.sum, sum}});
            }
        }
        if (!without_debt.empty()) remarks_.repayments_without_debt.push_back(std::move(without_debt));
    }

    // The two halves use a test and its negation, so each row ends up in exactly one of the years.
    void divide(const TableRef& table, const RowFilter& is_closed) {
        if (!copy(table)) return;
        keep_only(change_, closed(table), is_closed);
        keep_only(change_, table, std::not_fn(is_closed));
    }

    // Looks the headers up as they stand now, so they must have been divided already. A line stays
    // only where its header is found.
    void keep_lines_of(const TableRef& lines, const TableRef& headers, FieldName key) {
        const Table kept = change_[headers];
        keep_only(change_, lines, [&](const Row& line) { return static_cast<bool>(kept.find(key, line[key])); });
    }

    void divide_documents() {
        const auto by_date = [this](const Row& row) { return in_closed_year(row[dat]); };
        for (const char* name : dated_documents) divide(TableRef(name), by_date);
        // A TSO report belongs to the year of its booking day, which need not be read from a dat
        // column.
        divide(TSO, [this](const Row& report) { return in_closed_year(booking_day(report)); });
        for (const char* name : dated_terms) {
            // Only the copy is trimmed: when 2024 is closed, a contract dated 2024 stays in both
            // years and one dated 2025 only in the current.
            if (const TableRef table(name); copy(table)) keep_only(change_, closed(table), by_date);
        }
        for (const Lines& kind : document_lines) {
            const TableRef lines(kind.lines);
            const TableRef headers(kind.headers);
            if (!tables_.exists(headers) || !copy(lines)) continue;
            keep_lines_of(closed(lines), closed(headers), kind.headers);
            keep_lines_of(lines, headers, kind.headers);
        }
    }

    void recount_closed_year() {
        // Set up before the folder is switched, so that an Error in the recount cannot leave the
        // session working in the closed year's folder.
        const auto back = qScopeGuard([this] { tables_.set_data_folder("DATA"); });
        tables_.set_data_folder(folder_);
        // RE_IND need not be among the copied tables; the copies are then packed only where they were divided.
        if (tables_.exists(RE_IND)) require_reindex(session_);
        doz_new(tables_);
        if (tables_.exists(MAT)) vet_new(tables_);
    }

    void open_next_year(const WorkTable& vet_sheet) {
        set_glob(change_, "tec_mis", 1);
        set_glob(change_, "year_vv", year_ + 1);
        change_.clear(BANK);
        // The closed year's copy supplies the rows, since the current BANK has just been emptied.
        // Doses in stock become the opening stock: doz 340 gives ostdoz 340 and doz 0.
        for (const Row& stock : change_[closed(BANK)]) {
            change_.append_copy(BANK, Row(stock).set(BANK.ostdoz, stock[BANK.doz]).set(BANK.doz, 0));
        }
        doz_new(tables_);
        vet_kol(tables_, vet_sheet);
        vet_new(tables_);
        // Comes after the division, so the counters follow the numbers still left in the current
        // tables. It is also before the commit, so a table that cannot be packed calls off the
        // whole closing.
        require_reindex(session_);
    }

    Session& session_;
    Tables& tables_;
    Transaction change_;
    // Must stay declared before folder_, which is initialised from it.
    const int year_;
    const QString folder_;
    ClosingRemarks remarks_;
};

}  // namespace

ClosingRemarks zakl(Session& session) {
    ClosingRemarks remarks;
    try {
        remarks = Closing(session).run();
    } catch (const Error& error) {
        throw Error("Рік не закрито, дані залишилися без змін.\n" + error.message());
    }
    // Reached only after the commit; closing 2024 sets both nyear and pyear to 2025.
    session.pyear = ++session.nyear;
    session.zv_mis = 1;
    session.plyear2 = false;
    return remarks;
}

void carry_farm_balances(Session& session, Transaction& change) {
    // The sheet is finished before create replaces OB, and its closing column ost1 becomes the
    // opening ost. DATA is named outright, so the result does not depend on the data folder in
    // use.
    const WorkTable sheet = obm(session);
    const TableRef balances = in_folder("DATA", OB);
    change.create(balances);
    for (const Row& farm : sheet) {
        change.append(balances, {{OB.gosp, farm[OBM.gosp]},
                                 {OB.gname, farm[OBM.gospname]},
                                 {OB.rname, farm[OBM.rainame]},
                                 {OB.oname, farm[OBM.oblname]},
                                 {OB.cname, farm[OBM.countrynam]},
                                 {OB.ost, farm[OBM.ost1]}});
    }
}

}  // namespace kriostor
