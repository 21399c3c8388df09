#include "platform/report/forms/page_painter.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPixmapCache>
#include <mutex>

namespace kriostor {
namespace {

using namespace layout;

/// Fonts come in whole pixels, so texts are painted in units this much finer than a point.
constexpr int fineness = 20;

QFont font_of(const Style& style) {
    QFont font;
    // Each pair has the same letter widths, so pages break alike on Linux and on Windows.
    font.setFamilies(style.serif ? QStringList{"Liberation Serif", "Times New Roman"}
                                 : QStringList{"Liberation Sans", "Arial"});
    font.setPixelSize(std::max(1, int(style.size * fineness + 0.01)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoSubpixelAntialias));
    return font;
}

/// One pixmap per file, so that a PDF holds a seal once, however many pages bear it.
QPixmap decoded(const QByteArray& file) {
    const QString key = QString("printed picture %1").arg(qHash(file));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap) && pixmap.loadFromData(file)) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void paint_picture(QPainter& painter, const Picture& picture) {
    const QPixmap pixmap = decoded(picture.file);
    if (pixmap.isNull()) {
        painter.setFont(font_of({.size = 7.0 / fineness}));
        painter.setPen(Qt::gray);
        painter.drawText(picture.rect, Qt::AlignCenter | Qt::TextWordWrap, "Зображення не прочитано");
        return;
    }
    QRectF target(picture.rect.topLeft(), QSizeF(pixmap.size()).scaled(picture.rect.size(), Qt::KeepAspectRatio));
    const double spare = picture.rect.width() - target.width();
    target.translate(picture.align == Align::right ? spare : picture.align == Align::center ? spare / 2 : 0, 0);
    painter.drawPixmap(target, pixmap, pixmap.rect());
}

void paint_shapes(QPainter& painter, const std::vector<Shape>& shapes) {
    for (const Shape& shape : shapes) {
        if (shape.ink == Ink::head_fill) painter.fillRect(shape.rect, QColor(232, 232, 232));
        if (shape.ink == Ink::group_fill) painter.fillRect(shape.rect, QColor(244, 244, 244));
    }
    // A screen cannot draw thinner than a pixel, so there a hairline is made lighter instead.
    const bool coarse = painter.paintEngine()->type() == QPaintEngine::Raster;
    const QPen hairline = coarse ? QPen(QColor(150, 150, 150), 0) : QPen(QColor(90, 90, 90), 0.4);
    const QPen cut_line(Qt::gray, 0.5, Qt::DashLine);
    const QPen rule(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    painter.setBrush(Qt::NoBrush);
    for (const Shape& shape : shapes) {
        if (shape.ink == Ink::head_fill || shape.ink == Ink::group_fill) continue;
        painter.setPen(shape.ink == Ink::grid ? hairline : shape.ink == Ink::rule ? rule : cut_line);
        QPolygonF outline =
            shape.rect.height() > 0 ? QPolygonF(shape.rect) : QPolygonF({shape.rect.topLeft(), shape.rect.topRight()});
        painter.drawPolyline(outline);
    }
}

void paint_runs(QPainter& painter, const std::vector<Run>& runs) {
    painter.scale(1.0 / fineness, 1.0 / fineness);
    for (const Run& run : runs) {
        painter.setFont(font_of(run.style));
        painter.setPen(run.style.grey ? QColor(85, 85, 85) : QColor(Qt::black));
        if (!run.upwards) {
            painter.drawText(run.start * fineness, run.text);
            continue;
        }
        painter.save();
        painter.translate(run.start * fineness);
        painter.rotate(-90);
        painter.drawText(QPointF(), run.text);
        painter.restore();
    }
}

}  // namespace

/// Measuring a letter loads its font, which Qt soon lets go of again; so each width is measured once while the
/// program runs, and kept for every printout after.
Typesetter make_typesetter() {
    return Typesetter([](QChar letter, Style style) {
        static std::mutex guard;
        static QHash<quint32, double> widths;
        const quint32 key = letter.unicode() | quint32(style.bold + 2 * style.italic + 4 * style.serif) << 16;
        const std::lock_guard lock(guard);
        if (const auto known = widths.constFind(key); known != widths.cend()) return *known;
        style.size = 50;
        return widths[key] = QFontMetricsF(font_of(style)).horizontalAdvance(letter) / (style.size * fineness);
    });
}

void paint_sheet(QPainter& painter, const Drawing& sheet) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Pictures go first: the white corners of a scanned seal must not hide the signatures.
    for (const Picture& picture : sheet.pictures) paint_picture(painter, picture);
    paint_shapes(painter, sheet.shapes);
    paint_runs(painter, sheet.runs);
    painter.restore();
}

}  // namespace kriostor
