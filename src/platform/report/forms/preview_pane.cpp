/*
 * Shows a printout as a scrolling column of pages under a toolbar that turns pages, zooms, prints
 * and saves a PDF. The view paints the first page, then has the rest laid out from the event loop
 * and extends its scroll range. Page and zoom changes flow back to the toolbar through on_change,
 * and a failed layout goes to on_failure. Keys reach the focused view or tool first; what is left
 * unhandled climbs to the pane, which looks it up in keys_.
 */
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/report/forms/page_painter.h"
#include "platform/report/forms/printing.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

// Must stay in ascending order, as step_zoom() searches it by halving.
constexpr std::array zoom_steps{25, 35, 50, 65, 80, 100, 125, 150, 200, 300, 400};
constexpr int margin = 14;

/// The pages, one below the other.
class PageView : public QAbstractScrollArea {
public:
    enum class Fit { none, width, page, readable };

    explicit PageView(Printout printout) : printout_(std::move(printout)) {
        setFrameShape(NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
    }

    int page() const { return page_; }
    int zoom() const { return qRound(zoom_); }
    /// Until the rest of the pages are laid out, the first stands alone.
    int count() const { return printout_.is_whole() ? printout_.page_count() : 1; }

    void go_to(int page) {
        page = std::clamp(page, 0, whole_count() - 1);
        // Moving the bar runs scrollContentsBy(), which works out page_ from the position, so the
        // page asked for is set afterwards.
        verticalScrollBar()->setValue(page * pitch());
        page_ = page;  // the last pages cannot always be scrolled to the top
        on_change();
    }

    void fit(Fit fit) {
        // Kept, so that arrange() works the zoom out afresh whenever the window is resized.
        fit_ = fit;
        arrange(zoom_);
    }

    void step_zoom(int direction) {
        // After a fit the zoom may lie between two steps: from 110, one step goes up to 125 or
        // down to 100. From 100 itself the searches lead to 125 and 80.
        const auto larger = std::ranges::upper_bound(zoom_steps, zoom());
        const auto not_smaller = std::ranges::lower_bound(zoom_steps, zoom());
        if (direction > 0 ? larger == zoom_steps.end() : not_smaller == zoom_steps.begin()) return;
        fit_ = Fit::none;
        arrange(direction > 0 ? *larger : *std::prev(not_smaller));
    }

    std::function<void()> on_change = [] {};
    std::function<void(const QString&)> on_failure;

protected:
    void resizeEvent(QResizeEvent*) override { arrange(zoom_); }

    void scrollContentsBy(int dx, int dy) override {
        const QScrollBar& bar = *verticalScrollBar();
        const int last = count() - 1;
        // At the very end the last page counts as current, even if its top cannot reach the top of
        // the window. Elsewhere the next page takes over early: with a pitch of 900, position 600
        // gives (600 + 300) / 900, which is page 1.
        const bool at_end = bar.value() > 0 && bar.value() == bar.maximum();
        page_ = at_end ? last : std::min(last, (bar.value() + pitch() / 3) / pitch());
        viewport()->scroll(dx, dy);
        on_change();
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!event->modifiers().testFlag(Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
        // A sideways turn has a y of 0, which step_zoom() would take for a step down.
        if (event->angleDelta().y() != 0) step_zoom(event->angleDelta().y());
    }

    void keyPressEvent(QKeyEvent* event) override {
        // On the last page PgDn goes on to its foot.
        const int last = whole_count() - 1;
        switch (event->key()) {
            case Qt::Key_PageUp: return go_to(page_ - 1);
            case Qt::Key_PageDown: return page_ < last ? go_to(page_ + 1) : QAbstractScrollArea::keyPressEvent(event);
            case Qt::Key_Home: return go_to(0);
            case Qt::Key_End: return go_to(last);
            case Qt::Key_Plus:
            case Qt::Key_Equal: return step_zoom(+1);
            case Qt::Key_Minus: return step_zoom(-1);
            default: QAbstractScrollArea::keyPressEvent(event);
        }
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), QColor(0xcf, 0xd8, 0xdc));
        const int top = verticalScrollBar()->value();
        const int left = std::max(margin, (viewport()->width() - sheet_size().width()) / 2);
        // Starts with the page at the upper edge: with a pitch of 900 and the bar at 2000 that is
        // page 2, whose sheet begins 186 pixels above the window.
        for (int page = top / pitch(); page < count(); ++page) {
            const QRect sheet({left - horizontalScrollBar()->value(), margin + page * pitch() - top}, sheet_size());
            if (sheet.top() > event->rect().bottom()) break;
            painter.fillRect(sheet.translated(2, 2), QColor(0xa7, 0xb4, 0xba));
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.translate(sheet.topLeft());
            painter.scale(scale(), scale());
            paint_sheet(painter, page == 0 ? printout_.first_page() : printout_.pages().drawing(page));
            painter.restore();
        }
        // The first page is on the screen: now the rest.
        if (!printout_.is_whole() && !is_finishing_) {
            // The flag is never cleared, so repaints do not queue this again, even after a
            // failure. The zero timer lets this painting finish first, and with `this` as its
            // context the call is dropped if the view is gone.
            is_finishing_ = true;
            QTimer::singleShot(0, this, [this] {
                whole_count();
                arrange(zoom_);
            });
        }
    }

private:
    /// Lays out the rest. When that fails, it says so once, and the first page stays alone.
    int whole_count() {
        try {
            if (!has_failed_) return printout_.page_count();
        } catch (const Error& error) {
            // Set before the callback, so that a call arriving while the message is up does not
            // try again.
            has_failed_ = true;
            if (on_failure) on_failure(error.message());
        }
        return count();
    }

    double true_scale() const { return logicalDpiX() / 72.0; }
    double scale() const { return true_scale() * zoom_ / 100; }
    QSize sheet_size() const { return (printout_.paper() * scale()).toSize(); }
    int pitch() const { return sheet_size().height() + margin; }

    void arrange(double zoom) {
        // The paper's size in pixels at 1%, so dividing the room by it gives a zoom in percent.
        const QSizeF paper = printout_.paper() * true_scale() / 100;
        const QSize room = viewport()->size();
        const double across = (room.width() - 2 * margin) / paper.width();
        if (fit_ == Fit::width) zoom = across;
        if (fit_ == Fit::page) zoom = std::min(across, (room.height() - 2 * margin) / paper.height());
        if (fit_ == Fit::readable) zoom = std::min(across, 125.0);

        // Measured in pages and with the old zoom, as pitch() depends on zoom_. At 2250 with a
        // pitch of 900 the place is 2.5; if the pitch grows to 1200, the bar goes to 3000. Setting
        // the bar can run scrollContentsBy(), so the current page is put aside and restored too.
        const double place = double(verticalScrollBar()->value()) / pitch();
        const int page = page_;
        // A window narrower than its margins gives a negative fit; the floor keeps the sheet's
        // size and pitch() above zero.
        zoom_ = std::max(zoom, 10.0);
        horizontalScrollBar()->setRange(0, std::max(0, sheet_size().width() + 2 * margin - room.width()));
        horizontalScrollBar()->setPageStep(room.width());
        verticalScrollBar()->setRange(0, std::max(0, count() * pitch() + margin - room.height()));
        verticalScrollBar()->setPageStep(room.height());
        verticalScrollBar()->setValue(qRound(place * pitch()));
        page_ = page;
        viewport()->update();
        on_change();
    }

    Printout printout_;
    Fit fit_ = Fit::readable;
    double zoom_ = 100;
    int page_ = 0;
    bool is_finishing_ = false;
    bool has_failed_ = false;
};

QLabel* add_label(QToolBar* tools, const QString& longest_text) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(longest_text) + 8);
    tools->addWidget(label);
    return label;
}

/// How a key is written on its tool.
QString key_text(QKeyCombination key) {
    if (key.key() == Qt::Key_Minus) return "−";
    if (key.key() == Qt::Key_PageDown) return "PgDn";
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

PreviewPane::PreviewPane(Printout printout, Dialogs& dialogs, QString pdf_path, QWidget* parent)
    : QWidget(parent), printout_(std::move(printout)) {
    auto* view = new PageView(printout_);
    // The dialogs are held by reference here and in the tools, so they must outlive the pane.
    view->on_failure = [&dialogs](const QString& message) { dialogs.stop(message); };
    auto* tools = new QToolBar;
    tools->setIconSize({20, 20});
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = tools->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    tools->setFont(small);
    // Fusion draws no focus on a flat tool button.
    tools->setStyleSheet("QToolButton:focus { border: 2px solid #3d7edb; border-radius: 3px }");
    focus_order_.push_back(view);

    // Makes a tool and registers its key in keys_, so that a click and the key run the same
    // action. Tools join focus_order_ in the order they are added, after the view.
    const auto add_tool = [&](const QString& icon, const QString& text, const QString& tip, QKeyCombination key,
                              std::function<void()> act) {
        const QString label = text.isEmpty() ? key_text(key) : text + '\n' + key_text(key);
        QAction* action = tools->addAction(icon.isEmpty() ? QIcon() : QIcon(":/icons/" + icon + ".svg"), label);
        action->setToolTip(tip + " (" + key_text(key) + ")");
        QObject::connect(action, &QAction::triggered, tools, act);
        QWidget* button = tools->widgetForAction(action);
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        focus_order_.push_back(button);
        keys_.emplace_back(key, [action] {
            if (action->isEnabled()) action->trigger();
        });
        return action;
    };

    const auto print_setup = [this, &dialogs, pdf_path] { print(printout_, dialogs, this, true, pdf_path); };
    add_tool("print", "Друк", "Друк на основному принтері", Qt::Key_F2,
             [this, &dialogs, pdf_path] { print(printout_, dialogs, this, false, pdf_path); });
    add_tool("print_setup", "Вибір", "Друк з вибором принтера і параметрів", Qt::Key_F3, print_setup);
    keys_.emplace_back(Qt::ControlModifier | Qt::Key_P, print_setup);
    add_tool("pdf", "PDF", "Зберегти як PDF", Qt::Key_F4,
             [this, &dialogs, pdf_path] { offer_pdf(printout_, dialogs, pdf_path); });
    tools->addSeparator();
    QAction* first = add_tool("first", "", "Перша сторінка", Qt::Key_Home, [=] { view->go_to(0); });
    QAction* back =
        add_tool("previous", "", "Попередня сторінка", Qt::Key_PageUp, [=] { view->go_to(view->page() - 1); });
    QLabel* place = add_label(tools, QString("%1 з %1").arg(view->count()));
    place->setToolTip("Сторінка");
    QAction* next = add_tool("next", "", "Наступна сторінка", Qt::Key_PageDown, [=] { view->go_to(view->page() + 1); });
    QAction* last = add_tool("last", "", "Остання сторінка", Qt::Key_End, [=] { view->go_to(view->count() - 1); });
    tools->addSeparator();
    add_tool("zoom_out", "", "Зменшити", Qt::Key_Minus, [=] { view->step_zoom(-1); });
    QLabel* zoom = add_label(tools, "400%");
    add_tool("zoom_in", "", "Збільшити", Qt::Key_Plus, [=] { view->step_zoom(+1); });
    add_tool("", "За шириною", "Сторінка на всю ширину вікна", Qt::Key_F7, [=] { view->fit(PageView::Fit::width); });
    add_tool("", "Уся сторінка", "Уся сторінка у вікні", Qt::Key_F8, [=] { view->fit(PageView::Fit::page); });
    keys_.emplace_back(Qt::Key_Equal, [=] { view->step_zoom(+1); });

    view->on_change = [=, this] {
        const int count = view->count();
        place->setText(
            QString("%1 з %2").arg(view->page() + 1).arg(printout_.is_whole() ? QString::number(count) : "…"));
        const QString longest = QString("%1 з %1").arg(count);
        // The width only grows, so the tools do not jump about as the page number changes.
        place->setMinimumWidth(std::max(place->minimumWidth(), place->fontMetrics().horizontalAdvance(longest) + 12));
        zoom->setText(QString("%1%").arg(view->zoom()));
        for (QAction* action : {first, back}) action->setEnabled(view->page() > 0);
        // Until the rest is laid out count() is 1, which does not tell whether more pages follow,
        // so these stay enabled.
        for (QAction* action : {next, last}) action->setEnabled(view->page() + 1 < count || !printout_.is_whole());
    };
    view->on_change();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(tools);
    column->addWidget(view);
    setFocusProxy(view);
}

void PreviewPane::keyPressEvent(QKeyEvent* event) {
    QKeyCombination key = event->keyCombination();
    // Ctrl+P is the same key in the Ukrainian layout.
    if (key.key() == 0x417) key = QKeyCombination(key.keyboardModifiers(), Qt::Key_P);
    // Plus may come with Shift or from the keypad, each of which adds a modifier; keys_ holds both
    // signs without one.
    if (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus) key = QKeyCombination(key.key());
    const auto found = std::ranges::find(keys_, key, &decltype(keys_)::value_type::first);
    if (found == keys_.end()) return QWidget::keyPressEvent(event);
    found->second();
}

bool PreviewPane::focusNextPrevChild(bool next) {
    // Tab goes round among the view and the tools and does not leave the pane, since the answer is
    // true in each case. Disabled tools are passed over.
    std::vector<QWidget*> reachable;
    std::ranges::copy_if(focus_order_, std::back_inserter(reachable),
                         [](const QWidget* each) { return each->isEnabled() && each->isVisible(); });
    if (reachable.empty()) return true;
    const qsizetype size = qsizetype(reachable.size());
    const qsizetype at = std::ranges::find(reachable, focusWidget()) - reachable.begin();
    // Going back adds size - 1, so the index cannot turn negative: with five widgets, from 0 it is
    // (0 + 4) % 5, the last. When the focused widget is not among the reachable ones, the first is
    // taken.
    const qsizetype to = at == size ? 0 : (at + (next ? 1 : size - 1)) % size;
    reachable[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

/// Enter and Space press a tool that has the focus.
bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
    // The cast holds because the filter is installed on tool buttons alone. Returning false above
    // lets other keys travel on to keyPressEvent().
    static_cast<QToolButton*>(watched)->click();
    return true;
}

}  // namespace kriostor
