#pragma once

#include "foundation/session.h"

namespace kriostor {

/// An edit copy of the settings, the folders of ОРСЕК and the printed pictures. Only what was changed is written, so
/// a setting that another PC changed meanwhile keeps that PC's value.
class EnterpriseData {
public:
    explicit EnterpriseData(Tables& tables);

    /// Reads everything anew, dropping the changes.
    void ref();

    /// "" for a key that OD lacks; such a row is added when it gets a value.
    QString text(const QString& key) const;
    void set_text(const QString& key, const QString& value);
    Decimal number(const QString& key) const;
    /// Written with as many decimals as the stored text had, or more where the number needs them.
    void set_number(const QString& key, Decimal value);
    /// The setting as it was read.
    QString loaded(const QString& key) const;

    /// Writes the settings and folders, then the pictures, both tables or neither. When another PC has changed the
    /// pictures it throws Error, and they stay pending.
    void save();

    Row folders;  ///< of PATH_ORS
    Row stamps;   ///< of PIDPYS
    Row logo;     ///< of LOGO

private:
    struct Edit {
        QString value;
        bool is_number;
    };

    void ref_od();
    void save_pictures();

    Tables& tables_;
    std::map<QString, QString> loaded_;
    std::map<QString, Edit> edits_;
};

/// The enterprise's own farm; "9999" is none.
QString own_farm(Tables& tables);
void set_own_farm(Tables& tables, const QString& gosp);
/// The point whose code is this number, however it is typed: "12", "012" or "  12".
Row point_by_number(Tables& tables, const QString& typed);

/// A Latin capital and "_"; `otherwise` when the text does not begin with a Latin letter.
QString archive_prefix(const QString& typed, const QString& otherwise);
/// Trimmed and, unless empty, ending in a backslash.
QString as_folder(const QString& typed);

}  // namespace kriostor
