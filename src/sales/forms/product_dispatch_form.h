#pragma once

#include "directories/forms/point_box.h"

namespace kriostor {

/// The dispatch of a product or service other than semen and vet goods. Its amounts are typed, not computed.
class ProdForm : public DocumentForm {
public:
    explicit ProdForm(Desktop& desktop);

private:
    Item product();
    Row product_row() const;
    /// Makes a typed number the product; false, and no product, when PR lacks it.
    bool take_product(const QString& typed);
    void date_entered();

    Options naklpx_;
    PointBox point_;
    Box& kol_;
};

}  // namespace kriostor
