#pragma once

// What technicians hold, receive, use and write off. The report form, the reconciliation, the year closing and the
// reports all read this one pass, and differ only in which movements they count.

#include <functional>

#include "directories/place.h"
#include "schema/technicians_tables.h"

namespace kriostor {

/// The values of `sp_vet`.
inline constexpr int semen_line = 1;
inline constexpr int goods_line = 2;
/// The codes of FAS that the technicians' accounts tell apart.
inline constexpr const char* granules_code = "   1";
inline constexpr const char* straws_code = "   3";

/// A line from before there were kinds is a vet good's.
inline bool is_semen_line(const Row& line) {
    return line.has(TSOD.sp_vet) && line[TSOD.sp_vet] == semen_line;
}

struct Doses {
    int granules = 0;
    int straws = 0;

    int total() const { return granules + straws; }
    Doses& operator+=(Doses more) { return granules += more.granules, straws += more.straws, *this; }
    friend Doses operator*(int sign, Doses doses) { return {sign * doses.granules, sign * doses.straws}; }
    bool operator==(const Doses&) const = default;
};

/// "Гранули     12    Пайєти     40", with blanks in place of a packaging that has none.
QString doses_text(Doses doses);
/// "    Рукавиці        - ": how a line about a row of MAT begins.
QString good_text(const Row& good);

/// The first day of the month in which a report is booked; its `kdat` when it has no year. A year closing must move
/// exactly the reports whose booking day is before the new year.
QDate booking_day(const Row& report);

struct Movement {
    enum Kind { opening, delivered, used, written_off };

    Kind kind;
    const Place& place;   ///< of the technician; without a point, and cut short where the tree is
    const Row& document;  ///< of OTSO, ORD, TSO or SPIS; for goods of OTSOD, NAKLV or TSO
    QDate day;            ///< empty, and so before every other, for an opening balance

    int sign() const { return kind == opening || kind == delivered ? 1 : -1; }
};

/// The tables at one moment: nobody can commit while it lives.
class Movements {
public:
    explicit Movements(Tables& tables);

    /// Kind after kind, each in stored order. Deliveries are to any farm, and whatever is not granules is straws.
    void of_doses(const std::function<void(const Movement&, Doses)>& visit) const;
    /// The same for vet goods, without zero quantities and goods that MAT lacks.
    void of_goods(const std::function<void(const Movement&, const Row& good, int kol)>& visit) const;

    /// Of no rows for a farm that is unknown.
    const Place& farm(Code gosp) const;

private:
    const Place& farm_of_point(Code pkt) const { return farm(farm_codes_.value(pkt)); }

    Tables& tables_;
    Hold still_;
    QHash<Code, Place> farms_;
    QHash<Code, Code> farm_codes_;  ///< by point
    Place nowhere_;
};

}  // namespace kriostor
