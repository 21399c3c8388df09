#pragma once

#include "platform/report/expression.h"
#include "platform/report/typesetter.h"

namespace kriostor {

namespace layout {
class Documents;
}

/// A report, laid out and ready to be painted.
struct Pages {
    QString layout_name;
    QString title;
    QString file_name;  ///< proposed for a PDF, without the extension
    QSizeF paper;       ///< in points, as it is read
    int copies = 1;
    bool has_rows = false;
    /// false when only the first page has been laid out, from the first rows of the report
    bool is_whole = true;
    std::unique_ptr<layout::Typesetter> typesetter;  ///< the sheets draw with it
    /// Every page; or, where the documents on pages of their own have more than can be kept, none.
    std::vector<layout::Sheet> sheets;
    /// Where the pages are not kept, they are laid out again, a document at a time, when they are drawn. The report
    /// and the functions must then outlive this.
    std::shared_ptr<layout::Documents> documents;
    /// What the pages are drawn from, where long tables make their rows again when they are drawn. It too needs the
    /// report and the functions.
    std::shared_ptr<const void> source;

    int page_count() const;
    /// Of the page at `index`, from 0.
    layout::Drawing drawing(int index) const;
};

/// Throws Error, which names the layout. Where only the first page is wanted, it may stop once that is full: then the
/// result is not whole, and has one page without the head or foot that would tell the number of pages. Where
/// `each_page` is given, it is handed every page, in order, as soon as that is laid out.
Pages lay_out(const Report& report, const layout::Functions& functions, layout::Typesetter typesetter,
              bool first_page_only = false, const std::function<void(const layout::Drawing&)>& each_page = {});

/// Throws Error for all that can be told wrong with a layout without its data. A file of parts alone passes.
void check_layout(const QString& name);

}  // namespace kriostor
