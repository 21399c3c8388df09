/*
 * Asks for a packaging or a report year in small dialogs, and lets the user amend a table before
 * saving it as an Excel file. Each dialog keeps its answer in a member with a starting value,
 * which is read after exec has succeeded.
 */
#include "reports/forms/report_dialogs.h"

#include <QFileInfo>

#include "foundation/forms/period_dialogs.h"
#include "platform/workbook/excel5.h"

namespace kriostor {
namespace {

class VibFas : public Form {
public:
    explicit VibFas(Desktop& desktop) : Form(desktop, "Фасування") {
        set_body(column({option_group({}, choice, {"Разом", "Пайєти", "Гранули"}), rule(), choice_buttons()}));
    }

    int choice = 1;
};

class VibDaty : public Form {
public:
    explicit VibDaty(Desktop& desktop) : Form(desktop, "Вибір звітного року") {
        set_body(column({year_field(*this, "Вкажіть рік", pnyear1), rule(), choice_buttons()}));
    }

    int pnyear1 = session.nyear;
};

}  // namespace

std::optional<PackagingChoice> vib_fas(Desktop& desktop) {
    VibFas dialog(desktop);
    if (!dialog.exec()) return {};
    // In the order of the dialog's options, which count from 1: choice 2 takes index 1, the
    // straws.
    const PackagingChoice choices[] = {{}, {straws_code, "(пайєти)"}, {granules_code, "(гранули)"}};
    return choices[dialog.choice - 1];
}

std::optional<Period> vib_daty(Desktop& desktop) {
    VibDaty dialog(desktop);
    if (!dialog.exec()) return {};
    const int year = full_year(dialog.pnyear1);
    return Period{DateRange::year(year), QString("за %1 рік").arg(year)};
}

void review_and_export(Desktop& desktop, const QString& caption, WorkTable table, const BrowseForm::Heads& heads) {
    BrowseForm grid(desktop, caption, table, BrowseForm::Access::editable, heads);
    grid.exec();
    // The amended rows are taken whatever exec returned, so closing the grid leads on to the save
    // question.
    table.rows = grid.rows();

    Session& session = desktop.session;
    QString path = session.dialogs.file_to_save("Введіть нову назву книги Excel чи виберіть існуючу (перезапис)",
                                                table.name() + ".XLS", "Книга Excel (*.XLS *.xls)");
    if (path.isEmpty()) return;
    // The suffix is added before may_replace, so that it asks about the name that will be written.
    if (QFileInfo(path).suffix().isEmpty()) path += ".XLS";
    if (!session.dialogs.may_replace(path)) return;
    session.host.write_file(session.host.windows_path(path), excel5_file(table));
}

}  // namespace kriostor
