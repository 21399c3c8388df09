#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// The one search window. It belongs to the document form that called it last, and shows a chosen document there.
class SeekForm : public Form {
public:
    /// What the user has entered. It is kept from one caller to the next; a list found is not.
    struct Entered {
        QDate from;
        QDate to;  ///< the last day, not the day after
        int number = 0;
        QString nom;
        Row bull;
    };

    static void open_for(DocumentForm& caller, const SearchList& list, const TableRef& documents);
    SeekForm(Desktop& desktop, DocumentForm& caller, const SearchList& list, TableRef documents, Entered entered);

    QSize sizeHint() const override { return {1340, 600}; }

private:
    Item dates();
    Item number_and_point();
    Item bull_row();

    DateRange days() const { return {entered_.from, entered_.to.addDays(1)}; }
    void by_dates(QDate last);
    void by_number();
    void by_point(bool within_dates);
    void by_bull();
    void bull_left();
    void pick_bull();
    void find(const SearchCondition& condition, const QString& heading);
    bool caller_is_open();
    void choose();

    QPointer<DocumentForm> caller_;
    const SearchList& list_;
    TableRef documents_;
    Entered entered_;
    WorkTable found_;
    QString ptxt_;
    Grid& seek_grd_;
};

}  // namespace kriostor
