#pragma once

#include "platform/report/expression.h"
#include "platform/report/typesetter.h"

namespace kriostor {

/// A report, laid out and ready to be painted.
struct Pages {
    QString layout_name;
    QString title;
    QString file_name;  ///< proposed for a PDF, without the extension
    QSizeF paper;       ///< in points, as it is read
    int copies = 1;
    bool has_rows = false;
    std::unique_ptr<layout::Typesetter> typesetter;  ///< the sheets draw with it
    std::vector<layout::Sheet> sheets;
};

/// Throws Error, which names the layout.
Pages lay_out(const Report& report, const layout::Functions& functions, layout::Typesetter typesetter);

/// Throws Error for all that can be told wrong with a layout without its data. A file of parts alone passes.
void check_layout(const QString& name);

}  // namespace kriostor
