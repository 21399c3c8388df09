/*
 * Sets up the application's style, palettes, font and translation in apply_look(), and offers
 * small helpers for icons, widths and text colours. Style lets Fusion draw first and then paints
 * the focus over it in the shared accent colour. The palettes decide how disabled and inactive
 * widgets look. apply_look() needs an existing QApplication.
 */
#include "hv_lib/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>
#include <QWidget>

namespace kriostor {
namespace {

class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Zero turns these off: the etched shadow under disabled text, the combo box list that
        // opens like a menu over its box, and the icons on dialog buttons.
        if (hint == SH_EtchDisabledText || hint == SH_ComboBox_Popup || hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    /// A clerk who never touches the mouse must see at a glance which button Enter will press.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (!widget || !widget->hasFocus() || !widget->isEnabled()) return;
        // A list shows its focus by its frame as well, since an empty one has no current row to show it by.
        if (element == PE_Frame && qobject_cast<const QAbstractItemView*>(widget)) {
            painter->save();
            painter->setPen(QPen(colour::accent, 2));
            // The pen is 2 pixels wide and centred on its path, so moving the path in by 1 keeps
            // the whole stroke inside the widget.
            painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
            painter->restore();
            return;
        }
        if (element != PE_PanelButtonCommand) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colour::accent, 2));
        // The fill hides Fusion's panel but not the caption, which is drawn after the panel. A
        // button held down gets no fill, so that its sunken look shows through.
        painter->setBrush(option->state & State_Sunken ? QBrush() : QBrush(colour::focused));
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
        painter->restore();
    }
};

QPalette light_palette() {
    const QColor ink(0x1c, 0x25, 0x2b);
    QPalette palette(QColor(0xf1, 0xf3, 0xf5), QColor(0xf7, 0xf8, 0xfa));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group, setColor() sets the active, inactive and disabled colours at once. The
        // calls for a single group must therefore come after these, or they would be overwritten.
        palette.setColor(role, ink);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf8, 0xfb));
    palette.setColor(QPalette::Highlight, colour::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // A list without the focus keeps a pale mark on its current row, with dark text to stay
    // readable on it.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xcf, 0xe1, 0xf5));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, ink);
    // A document is read with its boxes disabled, so their text stays as dark as any other.
    palette.setColor(QPalette::Disabled, QPalette::Base, colour::locked);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa6, 0xa6, 0xa6));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa6, 0xa6, 0xa6));
    return palette;
}

}  // namespace

void apply_look() {
    QApplication::setStyle(new Style);
    QApplication::setPalette(light_palette());

    // The common palette leaves disabled Text dark for the sake of the boxes. In a menu that would
    // make a disabled command look like a live one, so menus get grey.
    QPalette menus = light_palette();
    menus.setColor(QPalette::Disabled, QPalette::Text, QColor(0xa6, 0xa6, 0xa6));
    QApplication::setPalette(menus, "QMenu");
    QApplication::setPalette(menus, "QMenuBar");

    QFont font;
    font.setFamilies({"Liberation Sans", "Segoe UI", "Arial"});
    font.setPointSize(10);
    QApplication::setFont(font);

    // Installing a translator does not pass its ownership, so the application is made its parent
    // to keep it alive. If the file cannot be loaded, Qt's own texts simply stay untranslated.
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_uk", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

QIcon icon(const QString& name) {
    return QIcon(":/icons/" + name + ".svg");
}

int width_of(int characters, const QWidget& widget) {
    // Measured by the digit zero: where it is 7 pixels wide, 10 characters take 70.
    return widget.fontMetrics().horizontalAdvance('0') * characters;
}

void set_text_colour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    // Set for all colour groups, so the widget keeps this colour when it is disabled.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace kriostor
