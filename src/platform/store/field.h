#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <bit>
#include <vector>

#include "platform/text/decimal.h"

namespace kriostor {

/// A column's name, in lower case. It carries its hash, so finding a column by name costs next to nothing.
class FieldName {
public:
    constexpr FieldName(const char* name) {
        for (std::size_t i = 0; name[i] != 0 && i + 1 < letters_.size(); ++i) {
            letters_[i] = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
            hash_ = (hash_ ^ static_cast<unsigned char>(letters_[i])) * 0x100000001b3;
        }
    }
    FieldName(const QString& name) : FieldName(name.trimmed().toUtf8().constData()) {}

    QString text() const { return QString::fromUtf8(letters_.data()); }
    constexpr quint64 hash() const { return hash_; }
    constexpr bool operator==(const FieldName& other) const { return hash_ == other.hash_; }

private:
    quint64 hash_ = 0xcbf29ce484222325;
    std::array<char, 24> letters_{};
};

/// The letters are those of the DBF header.
enum class FieldType : char {
    text = 'C',
    number = 'N',
    date = 'D',
    flag = 'L',
    moment = 'T',
    integer = 'I',
    memo = 'M',
    picture = 'G',
};

struct Column {
    /// The scale of a computed column, whose numbers are kept as they come.
    static constexpr int any_scale = -1;

    FieldName name;
    FieldType type = FieldType::text;
    int width = 0;
    int scale = 0;

    constexpr operator FieldName() const { return name; }
    bool operator==(const Column&) const = default;
};

/// A column whose values are read and written as `T`. It belongs to no table: it reads any row that has a column
/// of its name, whatever the width there.
template <class T>
struct Field : Column {};

struct TextField : Field<QString> {
    constexpr TextField(FieldName name, int width) : Field{{name, FieldType::text, width}} {}
};
struct NumberField : Field<Decimal> {
    constexpr NumberField(FieldName name, int width, int scale) : Field{{name, FieldType::number, width, scale}} {}
};
/// A number without decimals that fits an int.
struct WholeField : Field<int> {
    constexpr WholeField(FieldName name, int width) : Field{{name, FieldType::number, width}} {}
};
struct DateField : Field<QDate> {
    constexpr explicit DateField(FieldName name) : Field{{name, FieldType::date, 8}} {}
};
struct MomentField : Field<QDateTime> {
    constexpr explicit MomentField(FieldName name) : Field{{name, FieldType::moment, 8}} {}
};
struct FlagField : Field<bool> {
    constexpr explicit FlagField(FieldName name) : Field{{name, FieldType::flag, 1}} {}
};
struct MemoField : Field<QString> {
    constexpr explicit MemoField(FieldName name) : Field{{name, FieldType::memo, 4}} {}
};
/// The bytes of a picture file.
struct PictureField : Field<QByteArray> {
    constexpr explicit PictureField(FieldName name) : Field{{name, FieldType::picture, 4}} {}
};

/// The columns of a struct that holds nothing but fields, in their order.
template <class Fields>
std::vector<Column> columns_of() {
    const auto columns = std::bit_cast<std::array<Column, sizeof(Fields) / sizeof(Column)>>(Fields{});
    return {columns.begin(), columns.end()};
}

/// Where a table lives.
enum class Home {
    year,     ///< made in the data folder of the year in use, found along the search path
    alldat,   ///< made in ALLDAT, found along the search path
    soft,     ///< made in SOFT, found along the search path
    data,     ///< always in DATA, even while a closed year is in use
    rob,      ///< always in ROB
    tem,      ///< always in TEM
    nowhere,  ///< a work table, or one whose folder the caller names
};

struct TableDef {
    const char* name;  ///< with its extension, when that is not .DBF
    Home home;
    std::vector<Column> (*columns)();
};

/// Declares a table, once: ORD names the table and ORD.doz one of its fields.
///
///     struct OrdFields {
///         TextField nord{"nord", 6};
///         WholeField doz{"doz", 7};
///     };
///     inline constexpr Declared<OrdFields> ORD{"ORD"};
template <class Fields>
struct Declared : Fields {
    constexpr explicit Declared(const char* name, Home home = Home::year)
        : definition{name, home, columns_of<Fields>} {}
    constexpr operator const TableDef&() const { return definition; }

    TableDef definition;
};

}  // namespace kriostor
