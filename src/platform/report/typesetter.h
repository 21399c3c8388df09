#pragma once

#include <array>
#include <functional>

#include "platform/report/drawing.h"

namespace kriostor::layout {

/// Breaks texts into lines. It adds up the widths of letters, which is many times faster than shaping each text,
/// and is exact as long as texts are painted without kerning and hinting.
class Typesetter {
public:
    /// The width of a letter in a type of size 1.
    using LetterWidth = std::function<double(QChar, const Style&)>;

    struct Extent {
        double longest_word = 0;
        double longest_line = 0;
    };

    explicit Typesetter(LetterWidth letter_width) : letter_width_(std::move(letter_width)) {}

    Extent measure(QStringView text, Style style);
    /// Sets a text into `width` below `corner` and returns its height. Nothing sticks out: what cannot be wrapped is
    /// set smaller.
    double set(Drawing& drawing, QStringView text, Style style, QPointF corner, double width, bool may_wrap = true);
    /// What set() would return.
    double height_of(QStringView text, const Style& style, double width, bool may_wrap);

private:
    double width_of(QChar letter, const Style& style);
    float learn_width(QChar letter, const Style& style, std::vector<float>& widths);
    qsizetype line_length(QStringView text, Style style, double width);
    void set_line(Drawing& drawing, QStringView line, Style& style, QPointF start, double width);

    LetterWidth letter_width_;
    std::array<std::vector<float>, 8> widths_;  ///< by face and letter; negative until asked for
};

/// A text as a reader would copy it out, on one line.
QString plain(QString text);

}  // namespace kriostor::layout
