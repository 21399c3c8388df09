/*
 * Declares the collection window, which hooks into the editing cycle of DocumentForm: its
 * overrides decide whether a record may change, how it is written and how its doses leave the
 * stock again.
 */
#pragma once

#include "directories/forms/bull_box.h"
#include "stock/collection.h"
#include "stock/dose_stock.h"

namespace kriostor {

/// The window of the laboratory's collections.
class SperForm : public DocumentForm {
public:
    explicit SperForm(Desktop& desktop);

private:
    Item head();
    Item people();
    Item ejaculates();
    Item quality();
    Item doses();
    Items tools();

    void date_entered();
    /// True, with the edit cancelled, when the day is closed to this user.
    bool refuse_closed_day();
    bool check_culled_count();
    void culled_volume_left();
    void ask_to_close_day();
    // Governs the labels and the closing button, while is_frozen decides whether this user is
    // refused.
    bool nocor() const { return record && is_day_closed(session, record[SPER.dat]); }

    bool is_frozen() const override { return record && is_day_forbidden(session, record[SPER.dat]); }
    void edit_started() override { unculled_ = unculled_of(record); }
    bool may_save() override { return !refuse_closed_day(); }
    void write(Transaction& change) override { save_collection(change, record); }
    void erase(Transaction& change, const Row& row) override { remove_with_stock(change, row, Flow::in); }
    void closing() override;

    Options sperx_;
    BullBox bull_;
    // Renewed at the start of an edit and after the culls change, as the dilution boxes read it.
    Unculled unculled_;
};

}  // namespace kriostor
