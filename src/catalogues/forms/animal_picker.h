#pragma once

#include "catalogues/herd_book.h"
#include "foundation/forms/picker.h"

namespace kriostor {

/// `V_K_B` and `V_K_MB`: gives a row of ОРСЕК's bulls, heifers or cows. It starts with those whose number holds
/// `number`.
class AnimalPicker : public Picker {
public:
    AnimalPicker(Desktop& desktop, const Orsek& orsek, AnimalKind kind, const QString& number);

private:
    std::vector<Row> matching() override;
    void box_left() override;

    Table animals_, breeds_;
    bool by_number_ = true;
};

}  // namespace kriostor
