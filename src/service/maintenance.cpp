/*
 * Looks for rows that point to nothing and mends whole tables. The checks gather codes into sets
 * first, pass once over the long tables and copy each wrong row, with its record number, into a
 * list for Browse. The repairs make their changes in one transaction and commit at the end, so
 * that an error on the way leaves the tables as they were. clea_base asks for no code itself:
 * check_clearing_code is a separate call, to be made before it.
 */
#include "service/maintenance.h"

#include <QRegularExpression>
#include <array>
#include <optional>
#include <unordered_map>

#include "platform/store/field_reader.h"
#include "platform/store/repair.h"
#include "platform/text/dates.h"
#include "platform/transfer/progress_line.h"
#include "platform/workbook/excel5.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "schema/vet_tables.h"
#include "service/table_tools.h"

namespace kriostor {
namespace {

constexpr WholeField rec{"rec", 9};
constexpr auto clearing_key = "CLE_KOD";

/// An empty list of the table's rows with all their fields, after the record number.
WorkTable with_record_numbers(const Table& table) {
    std::vector<Column> columns = table.structure().columns();
    columns.insert(columns.begin(), rec);
    return WorkTable(table.structure().table_name(), columns);
}

// The number comes from the source row, not from the copy, so that the operator can find the
// record in the table itself. Where nothing matches, the list is empty but still has its columns.
WorkTable rows_where(const Table& table, const RowFilter& wanted) {
    WorkTable found = with_record_numbers(table);
    for (const Row& row : table) {
        if (wanted(row)) found.append_copy(row).set(rec, row.recno());
    }
    return found;
}

// BullNames and copy_from_bulls go by the position in this array, so a field added here is copied
// as well, provided that BULL has it.
constexpr std::array<TextField, 2> copied_from_bulls{BULL.nom, BULL.klich};

/// What each bull's rows copy from BULL, in the order of copied_from_bulls, by the code that a row names: found once
/// for each code, since the tables that copy them are long and the bulls few.
class BullNames {
public:
    using Names = std::optional<std::array<QString, copied_from_bulls.size()>>;

    explicit BullNames(Table bulls) : bulls_(std::move(bulls)) {}

    /// Nothing where BULL has no such code.
    const Names& of(const QString& bull) {
        // A code that BULL lacks is remembered too, as an empty value, so that it is not searched
        // for again at every row that names it.
        if (const auto known = found_.find(bull); known != found_.end()) return known->second;
        Names names;
        if (const Row row = bulls_.find(BULL.bull, bull)) {
            names.emplace();
            for (size_t at = 0; at < copied_from_bulls.size(); ++at) (*names)[at] = row[copied_from_bulls[at]];
        }
        // References to the elements of an unordered_map survive later insertions, so the one
        // handed out stays valid as long as this object lives.
        return found_.emplace(bull, std::move(names)).first->second;
    }

private:
    /// QHash's hash of a text costs more than the rest of a row's work here.
    struct Hash {
        // Looks at the text's UTF-16 units in place, with no copy. Equality is still QString's
        // own, so two texts of one hash remain two keys.
        size_t operator()(const QString& text) const {
            return std::hash<std::u16string_view>()(
                {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())});
        }
    };
    Table bulls_;
    std::unordered_map<QString, Names, Hash> found_;
};

// Tables without a text field for the bull's code are left alone, as are those with none of the
// copied fields. A row whose code is not in BULL keeps the number and name it has.
void copy_from_bulls(Transaction& change, const TableRef& table, BullNames& bulls) {
    const Structure structure = change.tables().stored_structure(table);
    if (!has_text_field(structure, BULL.bull)) return;
    std::vector<size_t> copied;
    for (size_t at = 0; at < copied_from_bulls.size(); ++at) {
        const TextField& field = copied_from_bulls[at];
        if (!has_text_field(structure, field)) continue;
        // Done before any row is written, so that a name fits whole: a column of 10 against BULL's
        // 20 becomes BULL's, while one of 25 stays as it is.
        if (structure.find(field)->width < field.width) change.set_column(table, field);
        copied.push_back(at);
    }
    if (copied.empty()) return;
    FieldValues differing;
    for (const Row& row : change[table]) {
        const BullNames::Names& names = bulls.of(row[BULL.bull]);
        if (!names) continue;
        differing.clear();
        for (const size_t at : copied) {
            const TextField& field = copied_from_bulls[at];
            if ((*names)[at] != row[field]) differing.emplace_back(field, (*names)[at]);
        }
        // Only rows that differ are written, and only in the fields that differ, so a table
        // already in step with BULL gets no row updates.
        if (!differing.empty()) change.update(row, differing);
    }
}

}  // namespace

void left_ou(Session& session, const Browse& browse) {
    Tables& tables = session.tables;
    // Whether each point leads to a known farm, found once: the payments are many. Of points of one code, the first
    // counts.
    QSet<Code> farms;
    for (const Row& farm : tables[GOSP]) farms.insert(farm.code(GOSP.gosp));
    QHash<Code, bool> leads_to_farm;
    for (const Row& point : tables[PKT]) {
        if (const Code pkt = point.code(PKT.pkt); !leads_to_farm.contains(pkt))
            leads_to_farm.insert(pkt, farms.contains(point.code(PKT.gosp)));
    }
    // The lists go to the root of drive C when it is ready, else to the folder from the settings.
    const QString folder = session.host.drive_ready('C') ? "C:\\" : session.settings.pcpath_e;
    for (const TableDef& table : {NAKLP.definition, NADP.definition}) {
        const Table documents = tables[table];
        const FieldReader<Code> pkt(documents, PKT.pkt);
        // A point that is not in PKT at all has no entry in the hash, and value() then gives
        // false. So a document is listed both when its point is unknown and when the point's farm
        // is.
        const WorkTable lost =
            rows_where(documents, [&](const Row& document) { return !leads_to_farm.value(pkt(document)); });
        if (lost.empty()) continue;
        const QString name = QString("NOT_") + table.name;
        browse(name, lost,
               {{"nom", "Номер"}, {"nadp", "Номер"}, {"dat", "Дата"}, {"pkt", "Пункт"}, {"sum", "Сума, грн"}});
        // Browse returns once the operator has seen the list, so the file is written after that.
        // It holds every field of the rows, not just the columns shown.
        session.host.make_folder(folder);
        session.host.write_file(folder + name + ".XLS", excel5_file(lost));
        session.dialogs.notice("Список записано у файл " + folder + name + ".XLS");
    }
}

void ord_no(Session& session, const Browse& browse) {
    Tables& tables = session.tables;
    // The orders are many and the bulls and points few: their codes are gathered once, and the orders' fields are
    // read straight from their records.
    const auto codes_of = [&](const TableRef& table, const TextField& field) {
        QSet<Code> codes;
        for (const Row& row : tables[table]) codes.insert(row.code(field));
        return codes;
    };
    const QSet<Code> bulls = codes_of(BULL, BULL.bull);
    const QSet<Code> points = codes_of(PKT, PKT.pkt);
    // The readers below are made for this very table, so the rows given to them have to come from
    // it.
    const Table orders = tables[ORD];
    const FieldReader<Code> bull(orders, ORD.bull), pkt(orders, ORD.pkt);
    const FieldReader<QDate> dat(orders, ORD.dat);
    const DateRange year = DateRange::year(session.nyear);
    // The checks are independent: an order of an unknown bull dated in another year goes into two
    // lists. The filters refer to the sets and readers above, which have to outlive the pass.
    const std::pair<const char*, RowFilter> checks[] = {
        {"Ордери з невідомим бугаєм", [&](const Row& order) { return !bulls.contains(bull(order)); }},
        {"Ордери іншого року", [&](const Row& order) { return !year.contains(dat(order)); }},
        {"Ордери з невідомим пунктом", [&](const Row& order) { return !points.contains(pkt(order)); }},
    };
    const Heads heads = {{"nord", "Номер ордеру"}, {"dat", "Дата"},     {"pkt", "Пункт"}, {"bull", "Код бугая"},
                         {"nom", "Номер бугая"},   {"klich", "Кличка"}, {"doz", "Дози"},  {"sum", "Разом, грн"}};
    // One pass makes every list.
    std::vector<WorkTable> wrong(std::size(checks), with_record_numbers(orders));
    for (const Row& order : orders) {
        for (std::size_t check = 0; check < std::size(checks); ++check) {
            if (checks[check].second(order)) wrong[check].append_copy(order).set(rec, order.recno());
        }
    }
    // Shown only after the whole pass, in the order of the checks; wrong[check] belongs to
    // checks[check], and an empty list is not shown.
    for (std::size_t check = 0; check < std::size(checks); ++check) {
        if (!wrong[check].empty()) browse(checks[check].first, wrong[check], heads);
    }
}

QString i007(const QString& text) {
    return text.trimmed().replace('I', u'І').replace('i', u'і');
}

void zm_i(Session& session, const Browse& browse) {
    const auto show_farms = [&](const char* caption) {
        browse(caption,
               rows_where(session.tables[GOSP], [](const Row& farm) { return farm[GOSP.gospname].contains('i'); }),
               {{"gosp", "Код"}, {"gospname", "Назва господарства"}});
    };
    // One pair for each field to mend, so BULL comes twice. The lists shown before and after cover
    // the farms' names alone.
    const std::pair<TableDef, TextField> names[] = {
        {GOSP, GOSP.gospname},         {PKT, PKT.pktname}, {OBL, OBL.oblname},  {RAI, RAI.rainame},
        {COUNTRY, COUNTRY.countrynam}, {BULL, BULL.klich}, {BULL, BULL.klichd},
    };
    show_farms("Господарства з латинською i - до заміни");
    Transaction change(session.tables);
    for (const auto& [table, field] : names) {
        for (const Row& row : change[table]) change.update(row, {{field, i007(row[field])}});
    }
    change.commit();
    // Reads the session's tables and not the transaction, so it has to follow the commit to show
    // the new names. As i007 leaves no Latin i, this list should come out empty.
    show_farms("Господарства з латинською i - після заміни");
    session.dialogs.inform("Букви i замінені на і");
}

void bull_new(Session& session) {
    const QString folder = session.tables.data_folder();
    ProgressLine progress(session.dialogs, "Заміна кличок та номерів бугаїв");
    Transaction change(session.tables);
    // BULL itself is left as it is, so what it says of a code holds for every table.
    BullNames bulls(change[BULL]);
    // The whole folder can be walked, because copy_from_bulls passes over tables that do not name
    // a bull. One BullNames serves them all, so a code is looked up once for the entire run.
    const QStringList names = tables_in(session.host, folder);
    for (qsizetype done = 0; done < names.size(); ++done) {
        progress.show(done, names.size());
        if (names[done] != "BULL") copy_from_bulls(change, in_folder(folder, TableRef(names[done])), bulls);
    }
    change.commit();
}

void rebuild_tsod(Tables& tables) {
    // The record count is mended before the pack, so that the table is rewritten with the mended
    // count; both changes reach the disk in one commit.
    Transaction change(tables);
    mend_record_count(change, TSOD);
    change.pack(TSOD);
    change.commit();
}

void set_clearing_code(Session& session, const QString& code) {
    // The anchors take in the whole text: "012345" passes, while "12345" and "123456" with a space
    // after it do not. Nothing is trimmed here.
    static const QRegularExpression six_digits(R"(\A[0-9]{6}\z)");
    if (!code.contains(six_digits)) throw Error("Пароль очистки має складатися з шести цифр.");
    Transaction change(session.tables);
    const Row stored = change[OD].find(OD.zn, clearing_key);
    // A stored row is overwritten and a new one made only when there is none, so that setting the
    // code again adds no second row under the key.
    change.update(stored ? stored : change[OD].new_row(), {{OD.zn, clearing_key},
                                                           {OD.value, protect(session.settings.scrambler, code)},
                                                           {OD.type, "C"},
                                                           {OD.comment, "Пароль очистки бази даних"}});
    change.commit();
}

void check_clearing_code(Session& session, const QString& typed) {
    const QString stored = session.tables[OD].find(OD.zn, clearing_key)[OD.value].trimmed();
    // Tested before the comparison, since otherwise an empty typed text would match an empty
    // stored one.
    if (stored.isEmpty()) throw Error("Пароль очистки не встановлено, тому очистка неможлива.");
    // Compared as text, so leading zeros count; spaces around the typed code do not.
    if (reveal(session.settings.scrambler, stored) != typed.trimmed()) throw Error("Невірно введений пароль");
}

void clea_base(Session& session) {
    const ProgressLine progress(session.dialogs, "Очистка бази даних");
    Transaction change(session.tables);
    for (const QString& name : listed_names(change[RE_IND].find_all(RE_IND.zero, true), RE_IND.filename)) {
        // RE_IND may name a table that this database does not have; such a name is passed over.
        if (session.tables.exists(TableRef(name))) change.clear(TableRef(name));
    }
    // The goods stay in MAT and only their two quantities become zero.
    for (const Row& good : change[MAT]) change.update(good, {{MAT.kol, 0}, {MAT.ostkol, 0}});
    change.commit();
}

}  // namespace kriostor
