/*
 * Shows the guide as a list of topics beside a text browser. The Markdown files are read once,
 * when the form is built; each change of the list then renders the chosen text and restyles it.
 * The list keeps the keyboard throughout, and the paging keys are passed on to the page's scroll
 * bar.
 */
#include "shell/forms/help_form.h"

#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>

#include "hv_lib/look.h"

namespace kriostor {
namespace {

constexpr TextField title("title", 30);
constexpr TextField markdown("markdown", 1);

WorkTable read_topics() {
    WorkTable topics("GUIDE", {title, markdown});
    for (const QFileInfo& entry : QDir(":/guide").entryInfoList({"*.md"}, QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = file.readAll();
        // The title is the first line without its # marks: "## Users" becomes "Users". The line
        // stays in the text too, so the page still opens with its heading.
        topics.append({{title, text.section('\n', 0, 0).remove('#').trimmed()}, {markdown, text}});
    }
    return topics;
}

/// Qt sets Markdown tightly, and its tables with heavy borders.
void give_air(QTextDocument& document) {
    document.setDocumentMargin(16);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Level 0 means an ordinary paragraph, which keeps Qt's spacing.
        if (format.headingLevel() == 0) continue;
        format.setTopMargin(14);
        format.setBottomMargin(6);
        QTextCursor(block).setBlockFormat(format);
    }
    // Only frames directly under the root are visited, so a table nested in another keeps its
    // format.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setTopMargin(8);
        format.setBorderCollapse(true);
        format.setBorderBrush(Qt::lightGray);
        format.setCellPadding(4);
        table->setFormat(format);
    }
}

}  // namespace

HelpForm::HelpForm(Desktop& own)
    : Form(own, "Допомога"),
      topics_(read_topics()),
      list_(grid(topics_.rows, {{"Розділи", title}})),
      page_(new QTextBrowser) {
    // Without focus the browser cannot take the keys from the list, which therefore handles PgUp
    // and PgDn for it.
    page_->setFocusPolicy(Qt::NoFocus);
    const auto scroll = [this](QScrollBar::SliderAction step) {
        return [this, step] { page_->verticalScrollBar()->triggerAction(step); };
    };
    list_.on_change([this] { show_topic(); })
        .key(Qt::Key_PageDown, scroll(QScrollBar::SliderPageStepAdd))
        .key(Qt::Key_PageUp, scroll(QScrollBar::SliderPageStepSub));
    // As wide as the longest title, so that none is cut.
    int widest = width_of(20, *this);
    for (const Row& topic : topics_.rows) widest = std::max(widest, fontMetrics().horizontalAdvance(topic[title]));
    constexpr int cell_and_frame = 40;
    list_.widget()->setFixedWidth(widest + cell_and_frame);
    set_body(row({list_, page_}));
    show_topic();
}

void HelpForm::show_topic() {
    page_->setMarkdown(list_.current()[markdown]);
    // Needed after each setMarkdown(), which replaces the content and with it the formats set
    // earlier.
    give_air(*page_->document());
}

}  // namespace kriostor
