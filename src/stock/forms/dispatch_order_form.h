/*
 * Ties the entry of one dispatch order to the life of a document: the handlers fill the base
 * class's `record`, and the overrides act when it is shown, edited, saved or deleted.
 */
#pragma once

#include "directories/forms/bull_box.h"
#include "directories/forms/point_box.h"
#include "foundation/command_ids.h"
#include "stock/dispatch_order.h"

namespace kriostor {

/// The window of the dispatch order.
class OrdForm : public DocumentForm {
public:
    explicit OrdForm(Desktop& desktop);

    HandOver hand_over() const { return {HandOver::f_ord, record[ORD.pkt], record[ORD.dat]}; }

private:
    Item head();
    Item doses();
    Item quality();
    Items tools();

    void date_entered();
    void date_left();
    bool check_kind();
    void point_taken();
    void bull_taken(const Row& before);
    void pick_doses(const Row& before);
    void reprice();
    void set_copies_by_sector();
    std::optional<Report> report();

    // Runs for each order shown, so the number of copies follows the point while browsing too.
    void record_shown() override { set_copies_by_sector(); }
    // The point at the start of editing counts as already priced, so only a different one renews
    // the price.
    void edit_started() override { priced_point_ = record[ORD.pkt]; }
    void write(Transaction& change) override { save_order(change, record); }
    void erase(Transaction& change, const Row& order) override { delete_order(change, order); }

    Options ordx_;
    PointBox point_;
    BullBox bull_;
    Box& cena_;
    QString priced_point_;  ///< passing through the same point must not undo a typed price
};

}  // namespace kriostor
