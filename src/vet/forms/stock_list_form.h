#pragma once

#include "foundation/forms/form.h"
#include "vet/stock_list.h"

namespace kriostor {

/// The stock of vet goods. Edit and Save act on the whole list, which is read anew whenever the window is activated.
class OstmatForm : public DocumentForm {
public:
    explicit OstmatForm(Desktop& desktop);

private:
    Item search_row();

    void grdref();
    void show_order();
    void sort_by(int column);
    void search();
    void set_filter(const QString& fragment);
    void open_directory();
    void tell_recounted();

    void record_shown() override { grdref(); }
    bool may_add() override;
    void edit_started() override;
    void write(Transaction& change) override { kept_ = save_vet_stock_list(change, list_); }
    void committed() override;
    Control* home_control() const override { return &grdmat_; }

    WorkTable list_;
    GoodsOrder srt_ = GoodsOrder::sort_code;
    QString pcSV_;  ///< the search text
    QString filter_;
    bool found_ = false;
    QStringList kept_;
    Grid& grdmat_;
    Box& search_box_;
};

}  // namespace kriostor
