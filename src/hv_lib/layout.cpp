/*
 * Builds Qt widget trees out of Items and gives back one Item for the whole, so arrangements can
 * be nested. The functions that arrange others make a holder, place the widgets in it and pass it
 * through hold(), which sums up the parts: the holder wants to grow where one of them does, and
 * lists their controls in the same order. The wish to grow thus climbs from a single box up to the
 * form, and the controls keep the order in which they were written.
 */
#include "hv_lib/layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace kriostor {
namespace {

constexpr int spacing = 6;

bool expands(const QWidget& widget, Qt::Orientation direction) {
    return widget.sizePolicy().expandingDirections() & direction;
}

bool any_expands(const Items& items, Qt::Orientation direction) {
    return std::ranges::any_of(items, [&](const Item& item) { return expands(*item.widget, direction); });
}

/// A holder grows in the directions in which any of its items does.
Item hold(QWidget* holder, const Items& items) {
    const auto policy = [&](Qt::Orientation direction) {
        return any_expands(items, direction) ? QSizePolicy::Expanding : QSizePolicy::Preferred;
    };
    holder->setSizePolicy(policy(Qt::Horizontal), policy(Qt::Vertical));
    Item whole(holder);
    for (const Item& item : items)
        whole.controls.insert(whole.controls.end(), item.controls.begin(), item.controls.end());
    return whole;
}

Item stack(QWidget* holder, const Items& items, QMargins margins) {
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(margins);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing - 1);
    // The labels' column keeps its natural width; what is left goes to the boxes.
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const Item& item : items) {
        const bool is_fixed = item.widget->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed ||
                              item.widget->maximumWidth() < QWIDGETSIZE_MAX;
        // Without an alignment the grid would centre a widget that cannot fill its cell.
        const Qt::Alignment alignment = is_fixed ? Qt::AlignLeft : Qt::Alignment();
        // The label of a box of several lines stands at its first line.
        const bool is_tall = qobject_cast<QPlainTextEdit*>(item.widget) != nullptr;
        if (item.label) grid->addWidget(item.label, line, 0, is_tall ? Qt::AlignTop : Qt::Alignment());
        // A widget without a label starts in the labels' column and spans both.
        grid->addWidget(item.widget, line, item.label ? 1 : 0, 1, item.label ? 1 : 2, alignment);
        grid->setRowStretch(line++, expands(*item.widget, Qt::Vertical));
    }
    // Spare height goes below the last line rather than between the lines.
    if (!any_expands(items, Qt::Vertical)) grid->setRowStretch(line, 1);
    return hold(holder, items);
}

}  // namespace

Item::Item(Control& control) : label(control.label()), widget(control.widget()), controls{&control} {}

Item row(const Items& items) {
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins({});
    line->setSpacing(spacing);
    // Spare width goes to what asks for it, else to the frames, else it stays at the right.
    const bool is_asked_for = any_expands(items, Qt::Horizontal);
    const auto takes_spare = [is_asked_for](const Item& item) {
        return is_asked_for ? expands(*item.widget, Qt::Horizontal) : qobject_cast<QGroupBox*>(item.widget) != nullptr;
    };
    for (const Item& item : items) {
        // The first label is not placed here. It becomes the label of the whole row, so that a
        // column can line it up with the labels of its other lines.
        if (item.label && &item != &items.front()) {
            item.label->setIndent(spacing);
            line->addWidget(item.label);
        }
        line->addWidget(item.widget, takes_spare(item));
    }
    Item whole = hold(holder, items);
    // With no taker the row would spread its widgets apart; the stretch keeps them together at the
    // left.
    if (std::ranges::none_of(items, takes_spare)) line->addStretch(1);
    whole.label = items.empty() ? nullptr : items.front().label;
    return whole;
}

Item column(const Items& items) {
    return stack(new QWidget, items, {});
}

Item group(const QString& title, const Items& items) {
    return stack(new QGroupBox(title), items, {8, 8, 8, 6});
}

Item form_table(const QStringList& heads, const std::vector<Items>& rows) {
    auto* holder = new QGroupBox;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(2 * spacing);
    grid->setVerticalSpacing(spacing - 2);
    for (int place = 0; const QString& head : heads) grid->addWidget(new QLabel(head), 0, place++, Qt::AlignRight);
    Items cells;
    for (int line = 0; const Items& items : rows) {
        ++line;
        for (int place = 0; const Item& cell : items) {
            grid->addWidget(cell.widget, line, place, place == 0 ? Qt::AlignLeft : Qt::AlignRight);
            cells.push_back(cell);
            ++place;
        }
    }
    return hold(holder, cells);
}

Item pages(const std::vector<std::pair<QString, Item>>& pages) {
    auto* tabs = new QTabWidget;
    tabs->setFocusPolicy(Qt::NoFocus);
    Items contents;
    for (const auto& [title, content] : pages) {
        tabs->addTab(contents.emplace_back(stack(new QWidget, {content}, {8, 8, 8, 8})).widget, title);
    }
    return hold(tabs, contents);
}

// Climbs from the widget to its window and turns every tab widget on the way, so a control on
// nested pages comes into view too. Qt keeps a page inside a stack that belongs to the tab widget,
// which is why the tab widget is looked for two levels above the page.
void turn_to_page_of(QWidget& widget) {
    for (QWidget* page = &widget; page->parentWidget(); page = page->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
        }
    }
}

// Its Expanding policy makes row() count it as asking for the spare width, so group frames in the
// same row get none of it.
Item spring() {
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return space;
}

// The layout's spacing stands on both sides of it as well, so neighbours end up 6 + 6 + 6 = 18
// pixels apart instead of 6.
Item gap() {
    auto* space = new QWidget;
    space->setFixedWidth(spacing);
    return space;
}

Item rule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace kriostor
