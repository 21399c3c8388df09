#pragma once

#include "foundation/forms/picker.h"

namespace kriostor {

/// The bull picker; at first it lists the bulls whose number begins with `prefix`. Its row has `bull`, `nom`, `klich`.
class VBull : public Picker {
public:
    explicit VBull(Desktop& desktop, const QString& prefix = {});

private:
    std::vector<Row> matching() override;
};

/// The picker of a bull to assign to a farm: those of the given breeds, with their doses in stock.
class VBullZ : public Picker {
public:
    VBullZ(Desktop& desktop, QStringList breeds);

private:
    std::vector<Row> matching() override;

    QStringList breeds_;
    bool all_breeds_ = false;
};

/// The picker of a commodity code; its row is of ZED.
class VZed : public Picker {
public:
    explicit VZed(Desktop& desktop);

private:
    std::vector<Row> matching() override;
};

/// The `num` of a form's record: read-only, with "..." to pick it and "Х" to clear it.
Item commodity_box(FmBlank& form, Desktop& desktop, const QString& label = "Код УКТ ЗЕД");

}  // namespace kriostor
