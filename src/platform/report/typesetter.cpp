/*
 * Sets text into a column by adding up letter widths, which are cached per typeface at size 1 and
 * scaled on use. Setting a text first measures it, shrinks the type if needed, then repeatedly
 * takes one line's length, draws that line and moves on to the rest. Bold is toggled by a switch
 * character inside the text, so measuring, breaking and drawing each have to follow the switches
 * from the same starting style.
 */
#include "platform/report/typesetter.h"

#include "platform/report/expression.h"

namespace kriostor::layout {
namespace {

constexpr double tolerance = 0.01;
/// A word that would have to be set smaller than this is broken instead.
constexpr double least_shrink = 0.7;

// A hyphen needs two letters before it, so "well-known" may break after its hyphen while "e-mail"
// and "5-10" stay whole. A no-break space is not ' ' and never breaks.
inline bool breaks_after(QStringView text, qsizetype i) {
    return text[i] == ' ' || (text[i] == '-' && i > 1 && text[i - 1].isLetter() && text[i - 2].isLetter());
}

}  // namespace

float Typesetter::learn_width(QChar letter, const Style& style, std::vector<float>& widths) {
    // New slots get -1, which width_of() takes as not yet asked for; 0 is a valid, known width.
    if (letter.unicode() >= widths.size()) widths.resize(letter.unicode() + 1, -1);
    return widths[letter.unicode()] = letter == bold_switch || letter == '\n' ? 0 : float(letter_width_(letter, style));
}

inline double Typesetter::width_of(QChar letter, const Style& style) {
    // The three flags form an index from 0 to 7, for example 5 for bold serif. Size is left out,
    // as it is multiplied in below.
    std::vector<float>& widths = widths_[style.bold + 2 * style.italic + 4 * style.serif];
    const bool known = letter.unicode() < widths.size() && widths[letter.unicode()] >= 0;
    return (known ? widths[letter.unicode()] : learn_width(letter, style, widths)) * style.size;
}

Typesetter::Extent Typesetter::measure(QStringView text, Style style) {
    Extent extent;
    double word = 0;
    double line = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == bold_switch) style.bold = !style.bold;
        const double width = width_of(text[i], style);
        // Spaces count towards the line but not the word. A hyphen still counts, because the word
        // is reset only after its width is added.
        if (text[i] != ' ') extent.longest_word = std::max(extent.longest_word, word += width);
        extent.longest_line = std::max(extent.longest_line, line += width);
        if (text[i] == '\n') line = 0;
        if (text[i] == '\n' || breaks_after(text, i)) word = 0;
    }
    return extent;
}

qsizetype Typesetter::line_length(QStringView text, Style style, double width) {
    qsizetype last_break = 0;
    double used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') return i + 1;
        if (text[i] == bold_switch) style.bold = !style.bold;
        used += width_of(text[i], style);
        // Spaces may hang over the edge, since set_line() chops them. With letters and spaces 3
        // wide and a width of 10, "ab cd" overflows at c (12) and returns 3, the break after the
        // space. Without a break the word is cut here, and i > 0 guarantees at least one
        // character, without which the loop in set() would not end.
        if (used > width + tolerance && text[i] != ' ' && i > 0) return last_break > 0 ? last_break : i;
        if (breaks_after(text, i)) last_break = i + 1;
    }
    return text.size();
}

void Typesetter::set_line(Drawing& drawing, QStringView line, Style& style, QPointF start, double width) {
    while (line.endsWith(' ') || line.endsWith('\n')) line.chop(1);
    const double spare = width - measure(line, style).longest_line;
    start.rx() += style.align == Align::right ? spare : style.align == Align::center ? spare / 2 : 0;
    for (const QStringView words : line.tokenize(bold_switch)) {
        if (!words.isEmpty()) {
            // A line without switches is a single run whose width is already known, so it isn't
            // measured again.
            const double run_width = words.size() == line.size() ? width - spare : measure(words, style).longest_line;
            drawing.runs.push_back({start, run_width, words.toString().replace(QChar::Nbsp, ' '), style});
            start.rx() += run_width;
        }
        // The style is the caller's, so bold that is still on at the end of a line carries over to
        // the next.
        style.bold = !style.bold;
    }
    style.bold = !style.bold;  // there is one stretch more than there are switches
}

double Typesetter::set(Drawing& drawing, QStringView text, Style style, QPointF corner, double width, bool may_wrap) {
    const double line_height = style.line_height();
    const double base_line = style.size * 0.94;
    width = std::max(width, 1.0);
    const Extent extent = measure(text, style);
    if (const double needed = may_wrap ? extent.longest_word : extent.longest_line; needed > width + tolerance) {
        // Wrapped text stops shrinking at the floor: a word of 200 in a width of 100 gets 0.7, not
        // 0.5, and line_length() breaks it. Unwrapped text has no floor. Line height and base line
        // were taken before this, so they keep the original size.
        style.size *= may_wrap ? std::max(width / needed, least_shrink) : width / needed;
    }
    double height = 0;
    // The body runs once even for an empty text, which therefore takes one line's height.
    do {
        const qsizetype length = line_length(text, style, width);
        set_line(drawing, text.first(length), style, corner + QPointF(0, height + base_line), width);
        text = text.sliced(length);
        height += line_height;
    } while (!text.isEmpty());
    return height;
}

double Typesetter::height_of(QStringView text, const Style& style, double width, bool may_wrap) {
    if (line_length(text, style, width) == text.size()) return style.line_height();
    Drawing scratch;
    return set(scratch, text, style, {}, width, may_wrap);
}

QString plain(QString text) {
    return text.remove(bold_switch).replace(QChar::Nbsp, ' ').replace('\n', ' ');
}

}  // namespace kriostor::layout
