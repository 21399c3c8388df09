#pragma once

#include "catalogues/catalogue.h"
#include "foundation/forms/form.h"

namespace kriostor {

/// `kt` and `ktb`: builds a catalogue, prints its lists and keeps its logo.
class KtForm : public Form {
public:
    KtForm(Desktop& desktop, Direction direction);

    /// Opens the one dialog of that direction, unless its folder of ОРСЕК is not set.
    static void open(Desktop& desktop, Direction direction);

private:
    Item option_boxes();
    Item logo_box();
    void build();
    void output(Output way);

    Direction direction_;
    Options logo_;
    CatalogueOptions options_;
    int list_ = static_cast<int>(CatalogueList::catalogue);
    std::optional<Catalogue> built_;
};

}  // namespace kriostor
