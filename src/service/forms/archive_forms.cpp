/*
 * Shows lists of archives and acts on the chosen one: restores it, adds its data to the base, or
 * copies it to or from a removable disk. ArchiveListForm reads the list and lays out the window,
 * and each window derived from it passes in the work to do with the archive's path. DiskBox keeps
 * the disk's folder and guards the copying to it. Windows that replace tables themselves first
 * call close_windows and stop if it refuses.
 */
#include "service/forms/archive_forms.h"

#include "foundation/menu_commands.h"
#include "platform/host/paths.h"
#include "schema/service_tables.h"
#include "service/archive_names.h"
#include "service/forms/service_desk.h"
#include "service/restore.h"

namespace kriostor {
namespace {

constexpr auto copied = "Копіювання пройшло успішно!";
constexpr auto restore_caption = "Відновлення БД з архіву";
constexpr auto restore_tip = "Відновлення бази з архіву. Поточний стан бази втрачається!";
constexpr auto to_disk = "Копіювання БД на дискету чи флеш-диск";
constexpr auto from_disk = "Копіювання БД з дискети чи флеш-диску";
constexpr auto destination = "Вкажіть шлях";
constexpr auto source = "Вкажіть джерело";
constexpr auto bulls_taken = "Довідник бугаїв оновлено.";

// The texts, parcel and direction of one exchange window. ParcelForm uses its Kind as the index,
// so a new kind needs a row at the same position: cop_bb is 2 and picks the third row, which takes
// the bulls from a disk.
struct ParcelWindow {
    const char* caption;
    const char* button;
    Parcel parcel;
    // Chooses between ParcelForm::send and take, and with them the label, the tip and the table
    // that keeps the path.
    bool sends;
};
/// In the order of ParcelForm::Kind.
constexpr ParcelWindow parcel_windows[] = {
    {"Копіювання даних по взяттю сперми на флеш-диск", "Копіювання взяття сперми на дискету чи флеш-диск", lab_parcel,
     true},
    {"Копіювання довідника бугаїв на флеш-диск", "Копіювання довідника бугаїв на флеш-диск", bulls_parcel, true},
    {"Копіювання довідника бугаїв з флеш-диску", "Копіювання довідника бугаїв з флеш-диску", bulls_parcel, false},
    {"Імпорт даних по взяттю з флеш-диску", "Імпорт даних по взяттю з флеш-диску", lab_parcel, false},
};

}  // namespace

// The order of the members matters here: options_ is built from session_, and the box is bound to
// a value inside options_, so both must exist before box_ is made.
DiskBox::DiskBox(Form& form, const QString& label, const TableDef& table, const TextField& field)
    : session_(form.session),
      options_(session_.tables, table),
      field_(field),
      box_(form.field(label, option(options_, field))) {
    // On leaving the box the normalised path is written back over the typed text, so " F: " is
    // kept as "F:\".
    box_.width(40).stretch().on_leave([this] { options_.set(field_, path()); });
}

// False means only that the disk was not ready. A failure inside `copy` leaves as an exception, so
// the success message is not shown after it.
bool DiskBox::send(const Action& copy) const {
    if (!is_ready()) {
        session_.dialogs.notice(no_disk_text(path()));
        return false;
    }
    copy();
    session_.dialogs.inform(copied);
    return true;
}

// rows_ is declared ahead of list_ in the class, so it is already constructed when the grid is
// made over it.
ArchiveListForm::ArchiveListForm(Desktop& desktop, const QString& caption, ArchiveList kind)
    : Form(desktop, caption),
      list_(grid(rows_, {{"Архів", ARCHIVES.name}, {"Опис", ARCHIVES.description, 42}})),
      kind_(kind) {
    list_.lines(12).with_placeholder();
    // A cop_b list comes from a disk, whose box belongs to the derived window and does not exist
    // yet. That window reads the list later.
    if (kind != ArchiveList::cop_b) read_list(archive_folder(session));
}

void ArchiveListForm::read_list(const QString& folder) {
    // The choice is remembered by name because the rows are about to be replaced. If that archive
    // is no longer there, the first row is selected.
    const QString chosen = list_.current()[ARCHIVES.name];
    rows_ = list_archives(session, kind_, folder).rows;
    // Kept so that the path of a chosen archive is built from the folder the list was read from,
    // even if another disk is typed in afterwards.
    folder_ = folder;
    if (!list_.select(ARCHIVES.name, chosen)) list_.select(0);
}

void ArchiveListForm::lay_out(Items above, Items below, const QString& caption, const QString& tip,
                              std::function<void(const QString&)> work) {
    const auto on_chosen = [this, work] {
        if (const Row chosen = list_.current()) work(join_path(folder_, chosen[ARCHIVES.name] + ".ZIP"));
    };
    // `above` is the window's own copy and grows into the whole body: the items above, the list,
    // the items below, and the row of buttons.
    above.insert(above.end(), {label("Виберіть файл архіву").bold(), list_});
    above.insert(above.end(), below.begin(), below.end());
    above.push_back(row({spring(), button(caption, on_chosen).tip(tip), exit_button(*this)}));
    set_body(column(above));
}

Vidnovl::Vidnovl(Desktop& desktop) : ArchiveListForm(desktop, "Відновлення", ArchiveList::vidnovl) {
    Label& text = label("Після відновлення бази даних з архіву поточна інформація буде перекрита новими даними!");
    lay_out({warning(*this, text), rule()}, {}, restore_caption, restore_tip, [this](const QString& archive) {
        close_form();
        // Windows must be closed before any table is replaced. When one refuses, nothing has been
        // archived or restored yet.
        if (!close_windows(this->desktop)) return;
        {
            // The hold that comes with the safety archive lasts through the restoring and ends
            // with this block, before the reload runs its commands.
            const Hold still = require_safety_archive(session, archive);
            vidnovl(session, archive);
        }
        const QString restored = "Базу даних відновлено з архіву " + archive;
        after_done(restored, [this] { reload(this->desktop); });
        dialogs.notice(restored);
    });
}

VidnB2::VidnB2(Desktop& desktop)
    : ArchiveListForm(desktop, "Доливка даних з основного ПК на ПК-Дт", ArchiveList::vidn_b2) {
    lay_out({}, {}, restore_caption, restore_tip, [this](const QString& archive) {
        close_form();
        // Here the data are added without a safety archive or a reload; only the open windows have
        // to be closed first.
        if (!close_windows(this->desktop)) return;
        vidn_b2(session, archive);
        dialogs.notice("Дані долито з архіву " + archive);
    });
}

Cop::Cop(Desktop& desktop)
    : ArchiveListForm(desktop, "Копіювання бази на дискету чи флеш-диск", ArchiveList::cop),
      disk_(*this, destination, COPX, COPX.dsk) {
    lay_out({}, {disk_.box()}, to_disk, to_disk,
            [this](const QString& archive) { disk_.send([&] { copy_into(session, archive, disk_.path()); }); });
}

CopB::CopB(Desktop& desktop)
    : ArchiveListForm(desktop, "Копіювання бази з дискети чи флеш-диску", ArchiveList::cop_b),
      disk_(*this, source, COPX, COPX.dsk) {
    // The list is read again each time the grid is entered, so moving from the disk box to the
    // grid is what fills it, also after a change of disk.
    list_.on_enter([this] { disk_.is_ready() ? read_list(disk_.path()) : dialogs.stop(no_disk_text(disk_.path())); });
    lay_out({}, {disk_.box()}, from_disk, from_disk, [this](const QString& archive) {
        // There is no readiness check here: a row can be chosen only after the disk has been read,
        // and if it was taken out since, copy_into throws and the success message is skipped.
        copy_into(session, archive, archive_folder(session));
        dialogs.inform(copied);
    });
}

Uvaga::Uvaga(Desktop& desktop) : Form(desktop, "Попередження") {
    const auto restore = [this](bool archive_first) {
        close_form();
        // require_archive throws when the archive fails, so the restore window does not open
        // without the archive that was asked for.
        if (archive_first) require_archive(session, archiving(this->desktop));
        Vidnovl(this->desktop).exec();
    };
    set_body(column({
        warning(*this, label("Після відновлення бази даних з архіву поточна інформація буде знищена!\n"
                             "Рекомендується зробити попередню архівацію бази!")),
        row({spring(),
             button("Архівація з наступним відновленням", [restore] { restore(true); })
                 .tip("Спочатку виконується архівація, а потім - відновлення бази з архіву"),
             button(restore_caption, [restore] { restore(false); }), exit_button(*this)}),
    }));
}

// The path is kept in a field of its own, dsk_nv, so it does not overwrite the disk remembered for
// archives.
CopNv::CopNv(Desktop& desktop)
    : Form(desktop, "Копіювання нової версії з дискети..."), disk_(*this, source, COPX, COPX.dsk_nv) {
    set_body(column(
        {disk_.box(), row({spring(), button("Копіювання нової версії з дискети чи флеш-диску", [this] { fetch(); }),
                           exit_button(*this)})}));
}

void CopNv::fetch() {
    const auto say = [this](const QString& text) { dialogs.show({.text = text, .icon = Icon::none}); };
    const QString disk = disk_.path();
    if (!disk_.is_ready()) return dialogs.stop(no_disk_text(disk));
    const QString program = disk + "QXV_NEW.EXE";
    if (!session.host.exists(program)) {
        // The drive letter affects only the wording: "A:\" or "b:\" is called a diskette, "F:\"
        // the given medium.
        const bool is_diskette = QString("AB").contains(disk[0], Qt::CaseInsensitive);
        return say(QString("На ") + (is_diskette ? "дискеті" : "вказаному носії") +
                   " немає файлу\nз новою версiєю програми 8-(");
    }
    try {
        // The file goes into the root folder under its own name and is not started here, which is
        // why the user is told to leave the program and enter it again.
        copy_into(session, program, session.host.root());
    } catch (const Error&) {
        return say("Копiювання зевершилось невдачею :-(");
    }
    say("Копiювання пройшло успiшно :-)\nВийдiть з програми i зайдiть знову.");
}

// Sending windows keep their disk in COPLS and taking ones in COPX, both in the field COPX.dsk, so
// the two directions remember different disks. Both tables must therefore have that field.
ParcelForm::ParcelForm(Desktop& desktop, Kind kind)
    : Form(desktop, parcel_windows[kind].caption),
      disk_(*this, parcel_windows[kind].sends ? destination : source, parcel_windows[kind].sends ? COPLS : COPX,
            COPX.dsk) {
    const ParcelWindow& window = parcel_windows[kind];
    // The reference to `window` may be captured because it points into a constant array that
    // outlives the form.
    const auto carry = [this, &window] { window.sends ? send(window.parcel) : take(window.parcel); };
    set_body(column({disk_.box(), row({spring(), button(window.button, carry).tip(window.sends ? to_disk : from_disk),
                                       exit_button(*this)})}));
}

void ParcelForm::send(const Parcel& parcel) {
    // The window stays open when the disk is not ready or the sending throws, so the path can be
    // corrected and the button pressed again.
    if (disk_.send([&] { send_parcel(session, parcel, disk_.path()); })) close_form();
}

void ParcelForm::take(const Parcel& parcel) {
    if (!close_windows(desktop)) return;
    // A missing disk or file is reported by take_parcel, which throws the parcel's own text. The
    // lines below then do not run.
    take_parcel(session, parcel, disk_.path());
    // The parcel may come from an older version of the program, whose tables lack columns. The stock was recounted
    // with the taking; the recount is run again for its message.
    after_done(parcel.moves_stock ? "Дані по взяттю сперми взято з флеш-диску, залишки сперми в банку перераховано."
                                  : bulls_taken,
               [this] { desktop.commands.run(cmd::ust); });
    parcel.moves_stock ? desktop.commands.run(cmd::doz_new) : dialogs.notice(bulls_taken);
}

}  // namespace kriostor
