#pragma once

#include "directories/searches.h"
#include "foundation/forms/form.h"

namespace kriostor {

/// Finds a point anywhere in the tree by fragments of its farm's name or by the farm's identification code.
class GospVyb : public Form {
public:
    explicit GospVyb(Desktop& desktop);

    /// Gives the chosen point.
    std::optional<QString> ask();

private:
    Box& fragment_box(const QString& label, QString& fragment);
    void search();
    void show_rule();
    void choose();

    FarmSearch wanted_;
    bool as_typed_ = true;
    const std::vector<Row> all_;
    std::vector<Row> found_;
    QString count_;
    Box& second_;
    Grid& list_;
};

}  // namespace kriostor
