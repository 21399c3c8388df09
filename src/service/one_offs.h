#pragma once

// Routines that each served a single repair or analysis.

#include "foundation/session.h"
#include "platform/text/dates.h"

namespace kriostor {

/// While the working year is 2005: writes its closing balances as the current year's opening ones. False, doing
/// nothing, in any other year.
bool ost_new(Session& session);

/// The rows of sper_por. A large tree has hundreds of thousands of them, so each is a few numbers: the names of its
/// breed and bull and of its point are kept once, and a row's texts are only looked up as they are shown.
class DosesByPlace {
public:
    /// napr porname countrynam oblname rainame pktname klich nom fas doz.
    static const std::vector<Column>& columns();

    int size() const { return static_cast<int>(lines_.size()); }
    /// Throws Error for a column that is not one of these.
    Value value(int line, FieldName column) const;
    /// All the rows, whole.
    WorkTable table() const;

private:
    friend DosesByPlace sper_por(Tables& tables, DateRange period);

    struct Bull {
        int napr;
        QString porname, klich, nom;
    };
    struct Point {
        QString countrynam, oblname, rainame, pktname;
    };
    struct Line {
        int bull;   ///< in bulls_: bulls of the same names and breed are one
        int point;  ///< in points_
        int fas;    ///< in packagings_
        qint64 doz;
    };

    std::vector<Bull> bulls_;
    std::vector<Point> points_;
    std::vector<QString> packagings_;
    std::vector<Line> lines_;
};

/// Doses sent in the period, by breed, place, bull and packaging.
DosesByPlace sper_por(Tables& tables, DateRange period);
/// Dairy semen sold within the country in 2006, by breed and subsidy rate.
WorkTable real(Tables& tables);

struct VidspFields {
    TextField file{"file", 12};
    TextField title{"title", 55};
    NumberField zp{"zp", 13, 2};  ///< total pay
    WholeField kol{"kol", 6};     ///< people paid
};
inline constexpr Declared<VidspFields> VIDSP{"VIDSP", Home::nowhere};
/// The pay statements ROB\P_YYMMNN, the newest first.
WorkTable pay_statements(Tables& tables);

/// Copies the report templates into the folder that an installer is built from.
void bet(const Host& host);

}  // namespace kriostor
