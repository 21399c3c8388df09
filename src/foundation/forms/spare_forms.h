#pragma once

// Windows and controls of the class library that no menu uses. The developer run opens them by name.

#include "foundation/forms/form.h"

namespace kriostor {

/// `ln`: how much of a job is done.
class Ln : public Form {
public:
    explicit Ln(Desktop& desktop);

    int val0 = 0;   ///< done
    int val1 = 0;   ///< in all; while it is 0 the bar is empty
    QString titl;   ///< the caption
    QString nfile;  ///< what is being worked on
};

/// `qxv`: an empty window.
class Qxv : public Form {
public:
    explicit Qxv(Desktop& desktop) : Form(desktop, "Form1") { setMinimumSize(320, 200); }
};

/// `pf` and, without the workshops, `pfp`: narrows a report to some workshops of ZEX and subdivisions of PODR.
class Pf : public Form {
public:
    Pf(Desktop& desktop, bool with_workshops);

    /// The chosen names; none means all.
    QStringList nzex() const { return workshops_.names(); }
    QStringList npodr() const { return subdivisions_.names(); }

private:
    struct Picking {
        FieldName name;
        std::size_t most;
        std::vector<Row> offered;
        std::vector<Row> chosen;
        Grid* source = nullptr;

        QStringList names() const;
        void choose(const Row& row);
    };

    Item page(Picking& picking, const QStringList& tips, const QString& hint);
    void offer_subdivisions();

    Picking workshops_{"zexname", SIZE_MAX};
    Picking subdivisions_{"naim", 25};
};

/// The record bar's shortcut menu. A bar without an action is left out.
void pop(FmBlank& form, QPoint screen_place, const Action& choose, const Action& add, const Action& help);

/// What the record bar's free report button does unless its form says otherwise: it previews the table by the layout
/// named after it, or by one that the user picks.
void iPrint(Desktop& desktop, const TableDef& table);

/// `seek`: a search box with the button of the wider search.
Item seek_box(FmBlank& form, QString& text, Action search_wider);

/// `grdplat`: a pay-out list over the first eight fields of `platvx`, which keeps the total of `zp` in `total`.
Grid& grdplat(FmBlank& form, WorkTable& platvx, Decimal& total);

}  // namespace kriostor
