#include "platform/store/journal.h"

#include "platform/host/paths.h"
#include "platform/store/table_file.h"
#include "platform/store/undo_record.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

// The journal's first byte. The file itself stays, as making and removing it would double the cost of a commit.
constexpr char idle = 0;
constexpr char open_state = 'O';
constexpr char untidy = 'T';  // the commit stands, and the files it replaced are still there
constexpr qint64 max_idle_size = 1 << 20;

char state_of(File& journal) {
    const QByteArray first = journal.read(0, 1);
    return first.isEmpty() ? idle : first[0];
}

void set_state(File& journal, char state) {
    journal.write(0, {&state, 1});
}

/// Memory holds one piece at a time, whatever the file's size.
void copy_piecewise(File& from, File& to) {
    constexpr qint64 piece_size = 4 << 20;
    const qint64 size = from.size();
    for (qint64 done = 0; done < size;) {
        const QByteArray piece = from.read(done, std::min(piece_size, size - done));
        if (piece.isEmpty()) break;
        to.write(done, piece);
        done += piece.size();
    }
}

void finish_earlier(const Host& host, File& journal) {
    const char state = state_of(journal);
    if (state == idle) return;
    if (const auto record = UndoRecord::from_bytes(journal.read_all().mid(1))) {
        if (state == open_state) record->undo(host);
        if (state == untidy) record->tidy_up(host);
    }
    set_state(journal, idle);
    journal.flush();
}

/// One commit on its way to the disk.
class Commit {
public:
    /// Changes nothing yet, but opens every file to be patched: one that cannot be written is refused here.
    Commit(const Host& host, File& journal, const std::vector<FilePatch>& patches, const std::vector<FileSwap>& swaps)
        : host_(host), files_(*host.files), journal_(journal), undo_{host.machine_name, unique_token()} {
        for (const FilePatch& patch : patches) plan(patch);
        for (const FileSwap& swap : swaps) plan(swap);
    }

    /// Whether the journal is idle again, and no longer than it may stay.
    bool run() {
        const QByteArray record = open_state + undo_.to_bytes();
        try {
            journal_.write(0, record);
            journal_.flush();
            write_aside();
            write_patches();
            swap_in();
            close();
        } catch (...) {
            take_back();
            throw;
        }
        return tidy_up(record.size()) && !closed_unsure_;
    }

private:
    struct Patching {
        const FilePatch& patch;
        std::unique_ptr<File> file;
    };
    struct Swapping {
        const FileSwap& swap;
        QString host_path;
        bool existed;
    };

    void plan(const FilePatch& patch) {
        auto file =
            files_.open(patch.host_path.isEmpty() ? host_.host_path(patch.path) : patch.host_path, Files::Mode::update);
        auto& old = undo_.patched.emplace_back(patch.path, patch.size >= 0 ? patch.size : file->size());
        for (const Span& span : patch.spans) {
            const qint64 overwritten = std::min<qint64>(span.bytes.size(), old.size - span.offset);
            if (overwritten <= 0) continue;
            const auto held = std::ranges::find_if(patch.held, [&](const Span& known) {
                return known.offset == span.offset && known.bytes.size() >= overwritten;
            });
            old.spans.push_back({span.offset, held == patch.held.end() ? file->read(span.offset, overwritten)
                                                                       : held->bytes.left(overwritten)});
        }
        patching_.push_back({patch, std::move(file)});
    }

    void plan(const FileSwap& swap) {
        const auto found = host_.find(swap.path);
        if (!found && swap.removes()) return;
        if (found && found->stamp.is_folder) throw Error(QString("%1 є папкою, а не файлом.").arg(swap.path));
        host_.host_path(swap.path);  // throws for a drive that is not ready
        plan_folder(folder_of(swap.path));
        undo_.swapped.push_back({swap.path, found.has_value()});
        swapping_.push_back({swap, {}, found.has_value()});
    }

    void plan_folder(const QString& folder) {
        if (folder.isEmpty() || host_.exists(folder) || undo_.made_folders.contains(folder, Qt::CaseInsensitive))
            return;
        if (folder_of(folder) != folder) plan_folder(folder_of(folder));
        undo_.made_folders << folder;
    }

    void write_aside() {
        for (const QString& folder : undo_.made_folders) {
            host_.make_folder(folder);
            changed_folders_ << folder_of(host_.host_path(folder));
        }
        for (auto& [swap, host_path, existed] : swapping_) {
            host_path = host_.host_path(swap.path);
            changed_folders_ << folder_of(host_path);
            if (swap.removes()) continue;
            try {
                const auto file = files_.open(host_path + undo_.new_suffix(), Files::Mode::update_or_create);
                if (swap.bytes) {
                    file->write(0, *swap.bytes);
                } else {
                    copy_piecewise(*files_.open(swap.source, Files::Mode::read), *file);
                }
                if (swap.modified.isValid()) file->set_modified(swap.modified);
                file->flush();
            } catch (const Error& failure) {
                throw Error(failure.message().remove(undo_.new_suffix()));
            }
        }
    }

    void write_patches() {
        for (const auto& [patch, file] : patching_) {
            for (const Span& span : patch.spans) file->write(span.offset, span.bytes);
        }
        for (const auto& [patch, file] : patching_) file->flush();
        patching_.clear();
    }

    void swap_in() {
        for (const auto& [swap, host_path, existed] : swapping_) {
            if (existed) files_.rename(host_path, host_path + undo_.old_suffix());
            if (!swap.removes()) files_.rename(host_path + undo_.new_suffix(), host_path);
        }
        changed_folders_.removeDuplicates();
        for (const QString& folder : changed_folders_) files_.flush_folder(folder);
    }

    /// The instant of the commit.
    void close() {
        set_state(journal_, swapping_.empty() ? idle : untidy);
        try {
            journal_.flush();
        } catch (const Error&) {
            // If the journal cannot be opened again either, every session sees the commit, and all its data is on
            // the disk. To report a failure then would have the user enter the document twice.
            if (reopen()) throw;
            closed_unsure_ = true;
        }
    }

    bool reopen() {
        try {
            set_state(journal_, open_state);
            return true;
        } catch (const Error&) {
            return false;
        }
    }

    void take_back() {
        patching_.clear();
        try {
            journal_.flush();
            undo_.undo(host_);
            set_state(journal_, idle);
            journal_.flush();
        } catch (const Error&) {
            // The journal stays open, and nobody reads a table before it is rolled back.
        }
    }

    /// Another session's longer record is cut off by that session.
    bool tidy_up(qint64 written) {
        try {
            undo_.tidy_up(host_);
            if (!swapping_.empty()) set_state(journal_, idle);
            if (written > max_idle_size) journal_.resize(0);
            return true;
        } catch (const Error&) {
            // The commit stands; the next one tidies up.
            return false;
        }
    }

    const Host& host_;
    Files& files_;
    File& journal_;
    UndoRecord undo_;
    std::vector<Patching> patching_;
    std::vector<Swapping> swapping_;
    QStringList changed_folders_;
    bool closed_unsure_ = false;
};

}  // namespace

void Journal::write(const std::vector<FilePatch>& patches, const std::vector<FileSwap>& swaps, bool alone) const {
    // Opened by its name for each commit: a journal kept open from the last one may have been removed or replaced
    // since, and what a dead writer left in it would then be found by nobody. Only one that is gone is looked for.
    std::unique_ptr<File> file;
    if (!host_path_.isEmpty()) {
        try {
            file = host_.files->open(host_path_, Files::Mode::update);
        } catch (const Error&) {
            // Made anew below.
        }
    }
    if (!file) {
        host_path_ = host_.host_path(name);
        file = host_.files->open(host_path_, Files::Mode::update_or_create);
        if (file->size() == 0) host_.files->flush_folder(folder_of(host_path_));
    }
    const bool left_idle = std::exchange(left_idle_, false);
    if (!alone || !left_idle) finish_earlier(host_, *file);
    left_idle_ = Commit(host_, *file, patches, swaps).run();
}

bool Journal::is_unfinished() const {
    const auto found = host_.find(name);
    return found && state_of(*host_.files->open(found->host_path, Files::Mode::read)) != idle;
}

void Journal::recover() const {
    finish_earlier(host_, *host_.files->open(host_.host_path(name), Files::Mode::update));
}

}  // namespace kriostor
