#pragma once

// The windows that restore archives and carry them over a removable disk.

#include "foundation/forms/form.h"
#include "service/archive_lists.h"
#include "service/disk_exchange.h"

namespace kriostor {

/// The folder of a removable disk, kept in a one-row table.
class DiskBox {
public:
    DiskBox(Form& form, const QString& label, const TableDef& table, const TextField& field);

    Box& box() const { return box_; }
    QString path() const { return disk_path(options_[field_]); }
    bool is_ready() const { return disk_ready(session_.host, path()); }
    /// Runs `copy` if the disk is ready, and reports its success. False when it is not ready.
    bool send(const Action& copy) const;

private:
    Session& session_;
    Options options_;
    TextField field_;
    Box& box_;
};

/// A list of archives with a button that acts on the chosen one.
class ArchiveListForm : public Form {
protected:
    ArchiveListForm(Desktop& desktop, const QString& caption, ArchiveList kind);

    void read_list(const QString& folder);
    /// `work` gets the archive's path; it is not called while the list is empty.
    void lay_out(Items above, Items below, const QString& caption, const QString& tip,
                 std::function<void(const QString&)> work);

    std::vector<Row> rows_;
    Grid& list_;

private:
    ArchiveList kind_;
    QString folder_;
};

class Vidnovl : public ArchiveListForm {
public:
    explicit Vidnovl(Desktop& desktop);
};

class VidnB2 : public ArchiveListForm {
public:
    explicit VidnB2(Desktop& desktop);
};

class Cop : public ArchiveListForm {
public:
    explicit Cop(Desktop& desktop);

private:
    DiskBox disk_;
};

class CopB : public ArchiveListForm {
public:
    explicit CopB(Desktop& desktop);

private:
    DiskBox disk_;
};

/// The offer to archive before restoring.
class Uvaga : public Form {
public:
    explicit Uvaga(Desktop& desktop);
};

/// Fetches a new version of the program from a disk.
class CopNv : public Form {
public:
    explicit CopNv(Desktop& desktop);

private:
    void fetch();

    DiskBox disk_;
};

/// One direction of the exchange between the laboratory and the server.
class ParcelForm : public Form {
public:
    enum Kind { cop_ls, cop_bull, cop_bb, cop_lsb };

    ParcelForm(Desktop& desktop, Kind kind);

private:
    void send(const Parcel& parcel);
    void take(const Parcel& parcel);

    DiskBox disk_;
};

}  // namespace kriostor
