/*
 * Keeps the settings as they were read in one map and the pending edits in another, under the same
 * normalised keys, with an edit hiding the value read. Saving writes the edits that differ and the
 * folders in one transaction, the pictures in a second, and then reads everything again. If the
 * pictures fail, the settings are already committed. The functions after the class look up the
 * enterprise's farm and points and tidy typed text.
 */
#include "shell/enterprise_data.h"

#include <QRegularExpression>

#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

// With no row stored it gives a new one, so callers can edit and save without asking which it is.
Row only_row(Tables& tables, const TableDef& table) {
    const Row row = tables[table].first();
    return row ? row : tables[table].new_row();
}

// Spaces and case are ignored, so "Ab c" is kept as "ABC". The lookups do not normalise, so
// callers must pass keys in this form.
QString key_of(const Row& setting) {
    return setting[OD.zn].remove(' ').toUpper();
}

// Counts the digits after the first point or comma: "12,50" gives 2, "12" gives 0.
int decimals_in(const QString& text) {
    static const QRegularExpression fraction("[.,](\\d*)");
    return static_cast<int>(fraction.match(text).capturedLength(1));
}

// Compares the row as it was read, without the edits made here, with the row as it is stored now.
// A row deleted meanwhile counts as different.
bool differs_from_stored(Tables& tables, const Row& row) {
    if (row.is_new()) return false;
    const Row read = row.as_read();
    const Row stored = tables.reread(row);
    return !stored || std::ranges::any_of(row.structure().columns(), [&](const Column& column) {
        return read[column.name] != stored[column.name];
    });
}

}  // namespace

EnterpriseData::EnterpriseData(Tables& tables) : tables_(tables) {
    ref();
}

void EnterpriseData::ref() {
    edits_.clear();
    loaded_.clear();
    for (const Row& setting : tables_[OD]) loaded_[key_of(setting)] = setting[OD.value].trimmed();
    folders = only_row(tables_, PATH_ORS);
    stamps = only_row(tables_, PIDPYS);
    logo = only_row(tables_, LOGO);
}

QString EnterpriseData::loaded(const QString& key) const {
    return loaded_.contains(key) ? loaded_.at(key) : QString();
}

QString EnterpriseData::text(const QString& key) const {
    return edits_.contains(key) ? edits_.at(key).value : loaded(key);
}

void EnterpriseData::set_text(const QString& key, const QString& value) {
    edits_[key] = {value, false};
}

Decimal EnterpriseData::number(const QString& key) const {
    return dot_koma(text(key));
}

void EnterpriseData::set_number(const QString& key, Decimal value) {
    // With "0.50" stored, 0.5 keeps two decimals, while 1.125 does not survive rounding to two and
    // gets three.
    int decimals = std::min(decimals_in(loaded(key)), 6);
    while (value.rounded(decimals) != value) ++decimals;
    // A number equal to the stored one gets the stored text back, so "12,50" is not rewritten
    // merely for its form.
    edits_[key] = {value == dot_koma(loaded(key)) ? loaded(key) : value.to_text(decimals), true};
}

void EnterpriseData::save() {
    ref_od();
    save_pictures();
    ref();
}

void EnterpriseData::ref_od() {
    Transaction change(tables_);
    for (const auto& [key, edit] : edits_) {
        if (edit.value == loaded(key)) continue;
        bool found = false;
        // The search does not stop at the first match: if several rows share a key, all get the
        // value.
        for (const Row& setting : change[OD].rows()) {
            if (key_of(setting) != key) continue;
            change.update(setting, {{OD.value, edit.value}});
            found = true;
        }
        if (!found) change.append(OD, {{OD.zn, key}, {OD.value, edit.value}, {OD.type, edit.is_number ? "N" : "C"}});
    }
    if (folders.is_changed()) change.save(folders);
    change.commit();
}

void EnterpriseData::save_pictures() {
    Transaction change(tables_);
    for (Row* pictures : {&stamps, &logo}) {
        if (!pictures->is_changed()) continue;
        if (differs_from_stored(tables_, *pictures)) {
            // Thrown before the commit, so a picture row already saved in this loop is not kept
            // either.
            throw Error("Зображення не записано: їх щойно змінив інший користувач.\nРешту змін записано.");
        }
        change.save(*pictures);
    }
    change.commit();
}

QString own_farm(Tables& tables) {
    const Row row = tables[PGOSP].first();
    return row ? row[PGOSP.pgosp] : "9999";
}

void set_own_farm(Tables& tables, const QString& gosp) {
    if (own_farm(tables) == gosp) return;
    Transaction change(tables);
    change.update(only_row(tables, PGOSP), {{PGOSP.pgosp, gosp}});
    change.commit();
}

Row point_by_number(Tables& tables, const QString& typed) {
    bool is_number = false;
    const int number = typed.trimmed().toInt(&is_number);
    if (!is_number) return {};
    for (const Row& point : tables[PKT]) {
        // A point without a code never matches, whatever number is typed.
        if (!is_blank(point[PKT.pkt]) && number_in(point[PKT.pkt]) == number) return point;
    }
    return {};
}

QString archive_prefix(const QString& typed, const QString& otherwise) {
    const QString letter = typed.trimmed().left(1).toUpper();
    // The text holds at most one character, so comparing strings works as a range test. Empty text
    // sorts before "A" and gives `otherwise`.
    return letter >= "A" && letter <= "Z" ? letter + '_' : otherwise;
}

QString as_folder(const QString& typed) {
    const QString folder = typed.trimmed();
    return folder.isEmpty() || folder.endsWith('\\') ? folder : folder + '\\';
}

}  // namespace kriostor
