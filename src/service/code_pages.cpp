/*
 * Moves the tables of a data folder between code pages and records in CODE_PG how far the folder
 * has come: "FPD" before the translation, "VISUAL" after it. code866 and code_win share one path:
 * check that state, archive, run their own step on the folder's tables within one transaction, and
 * write the new state with it. cpage stands apart: it marks a single file and leaves the state
 * alone.
 */
#include "service/code_pages.h"

#include "platform/transfer/progress_line.h"
#include "schema/service_tables.h"
#include "service/data_archive.h"
#include "service/reindex.h"
#include "service/table_tools.h"

namespace kriostor {
namespace {

constexpr int dos_mark = code_page_mark(CodePage::cp866);
constexpr int windows_mark = code_page_mark(CodePage::cp1251);

struct FilNoFields {
    TextField filename{"filename", 12};
    TextField rz{"rz", 4};
};
/// The tables that could not be opened.
constexpr Declared<FilNoFields> FIL_NO{"FIL_NO", Home::nowhere};

using Step = std::function<void(Transaction&, const TableRef&)>;

/// A folder without CODE_PG is older than the conversion.
QString folder_state(Tables& tables) {
    // A missing table and an empty one end alike, with a committed "FPD" row. change_all relies on
    // this, since it updates the first row without checking that there is one.
    Transaction change(tables);
    if (!tables.exists(CODE_PG)) change.create(CODE_PG);
    if (change[CODE_PG].empty()) change.append(CODE_PG, {{CODE_PG.code_pg, "FPD"}});
    change.commit();
    return tables[CODE_PG].first()[CODE_PG.code_pg];
}

WorkTable change_all(Session& session, const Step& step, const char* new_state) {
    const QString folder = session.tables.data_folder();
    ProgressLine progress(session.dialogs, "Зміна кодової сторінки");
    WorkTable fil_no(FIL_NO);
    Transaction change(session.tables);
    const QStringList names = tables_in(session.host, folder);
    for (qsizetype done = 0; done < names.size(); ++done) {
        progress.show(done, names.size());
        // A table that fails is listed and the loop goes on, so the user sees all the blocked
        // names after one run.
        try {
            step(change, in_folder(folder, TableRef(names[done])));
        } catch (const Error&) {
            fil_no.append({{FIL_NO.filename, names[done]}, {FIL_NO.rz, " DBF"}});
        }
    }
    // Returning before the commit is what gives up the changes to the other tables and keeps the
    // old state, so the run can be repeated from the start.
    if (!fil_no.empty()) return fil_no;
    change.update(change[CODE_PG].first(), {{CODE_PG.code_pg, new_state}});
    change.commit();
    return fil_no;
}

/// `converted` tells from the folder's state that its tables are in 1251 already.
bool run_on_dos_folder(Session& session, const Browse& browse, const Step& step, const char* new_state,
                       const std::function<bool(const QString&)>& converted) {
    // DBF text comes padded with blanks to the width of the field, and the callers compare whole
    // words.
    if (converted(folder_state(session.tables).trimmed())) {
        session.dialogs.stop("Таблиці цієї папки вже переведено у формат програми!");
        return false;
    }
    // Throws when the archive fails or is refused, so the conversion does not begin. An archive
    // that already has the name lets the run go on.
    require_archive(session);
    const WorkTable fil_no = change_all(session, step, new_state);
    if (fil_no.empty()) return true;
    session.dialogs.stop("Робота виконана не повністю оскільки до деяких файлів немає доступу!\n"
                         "Закрийте всі форми вводу і повторіть спробу!\n\nСписок файлів приведено нижче...");
    browse(fil_no.name(), fil_no, {});
    return false;
}

}  // namespace

bool cpage(Session& session, QString file, int page) {
    static const std::map<int, int> marks = {
        {0, 0}, {1, dos_mark}, {866, dos_mark}, {2, windows_mark}, {1251, windows_mark}};
    // Only a mark that could not be written is a failure: an unknown page, no file or no choice leave nothing undone.
    if (!marks.contains(page)) return true;
    if (file.isEmpty()) {
        const QString chosen = session.dialogs.file_to_open("Ім'я файлу", "*.dbf *.scx *.vcx *.frx *.lbx *.mnx");
        if (chosen.isEmpty()) return true;
        file = session.host.windows_path(chosen);
    }
    if (!session.host.exists(session.tables.path_of(TableRef(file)))) return true;
    try {
        Transaction change(session.tables);
        // The page was looked up above, so at() finds it here.
        change.set_code_page_mark(TableRef(file), marks.at(page));
        change.commit();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Leaves the state at "FPD", so it can be repeated until code_win has moved the folder on.
void code866(Session& session, const Browse& browse) {
    const auto mark = [](Transaction& change, const TableRef& table) { change.set_code_page_mark(table, dos_mark); };
    // Marking tables of 1251 as 866 would garble every text, so only a folder known to be in 866 is marked.
    run_on_dos_folder(session, browse, mark, "FPD", [](const QString& state) { return state != "FPD"; });
}

void code_win(Session& session, const Browse& browse) {
    const auto translate = [](Transaction& change, const TableRef& table) {
        // A second translation of 1251 bytes would garble them.
        if (change[table].code_page_mark() == windows_mark) return;
        // recode is told only the target page, so the source page is put into the mark first,
        // whatever mark the table had.
        change.set_code_page_mark(table, dos_mark);
        change.recode(table, CodePage::cp1251);
    };
    const auto converted = [](const QString& state) { return state == "VISUAL"; };
    // The indexes are rebuilt only once the translation is committed; a refused or incomplete run
    // leaves them alone.
    if (run_on_dos_folder(session, browse, translate, "VISUAL", converted)) cdx(session);
}

}  // namespace kriostor
