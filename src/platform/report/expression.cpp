/*
 * Turns a formula into an Expression that can be evaluated repeatedly, and a text with formulas in
 * braces into a function that writes it out. A formula is cut into tokens first, then read by
 * recursive descent, with names, calls and operators bound on the way. Each formula within a text
 * goes through the same parser and is paired with a Format. Mistakes throw Error during reading,
 * before a Scope is needed.
 */
#include "platform/report/expression.h"

#include <QRegularExpression>

#include "platform/report/operations.h"
#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

class Parser {
public:
    Parser(const QString& source, const Names& names) : source_(source), names_(names) {
        // Tried in this order: a quoted string, in which '' stands for one quote; a run of word
        // characters and dots; a two-character comparison; a single character. An unclosed quote
        // thus comes out as a token of its own, which operand() refuses.
        static const QRegularExpression token(R"('(?:[^']|'')*'|[\w.]+|[=!<>]=|\S)");
        for (auto matches = token.globalMatch(source); matches.hasNext();) tokens_ << matches.next().captured();
    }

    Expression whole() {
        Expression result = operation(0);
        // operation() stops at the first token it cannot use, so without this check "1 2" would
        // pass as 1.
        if (!tokens_.isEmpty()) fail();
        return result;
    }

private:
    Expression operation(size_t level) {
        static const std::vector<QStringList> loosest_first = {
            {"or"}, {"and"}, {"==", "!=", "<", "<=", ">", ">="}, {"+", "-"}, {"*", "/"}};
        if (level == loosest_first.size()) return operand();
        // Read at the level of the comparisons, so "not a == b" negates the whole comparison,
        // while "not a and b" negates a alone.
        if (loosest_first[level].contains("==") && take("not")) return call("empty", {operation(level)}, names_);
        Expression left = operation(level + 1);
        // Looping here, not recursing on the right, groups equal signs from the left: 10 - 4 - 3
        // is (10 - 4) - 3, which is 3.
        while (!tokens_.isEmpty() && loosest_first[level].contains(tokens_.first())) {
            const QString sign = tokens_.takeFirst();
            left = binary(sign, left, operation(level + 1));
        }
        return left;
    }

    Expression operand() {
        if (take("-")) return binary("-", constant(0), operand());
        if (take("(")) {
            Expression inner = operation(0);
            if (!take(")")) fail();
            return inner;
        }
        if (tokens_.isEmpty()) fail();
        const QString token = tokens_.takeFirst();
        if (token.size() > 1 && token[0] == '\'') return constant(token.mid(1).chopped(1).replace("''", "'"));
        if (const auto number = token[0].isDigit() ? Decimal::parse(token) : std::nullopt) return constant(*number);
        if (!token[0].isLetter() && token[0] != '_') fail();

        const QString name = token.toLower();
        if (take("(")) return call(name, arguments(), names_);
        if (name == "true" || name == "false") return constant(name == "true");
        if (!names_.lets.contains(name)) return named(name, names_);
        // Inside its own formula a name is the column again, which also rules out circles.
        Names inner = names_;
        // The name leaves only this copy, so later uses in the outer formula still find it. Each
        // nested parse has one let less, which ends the recursion.
        const QString formula = inner.lets.extract(name).mapped();
        return parse_expression(formula, inner);
    }

    std::vector<Expression> arguments() {
        std::vector<Expression> found;
        while (!take(")")) {
            if (!found.empty() && !take(",")) fail();
            found.push_back(operation(0));
        }
        return found;
    }

    bool take(const char* token) {
        if (tokens_.isEmpty() || tokens_.first() != token) return false;
        tokens_.removeFirst();
        return true;
    }

    [[noreturn]] void fail() const { throw Error(QString("помилка у формулі «%1»").arg(source_)); }

    const QString& source_;
    const Names& names_;
    QStringList tokens_;
};

}  // namespace

int Names::table_index(const QString& name) const {
    if (!report) return 0;
    // Index 0 is the report's own rows and the further tables start at 1, hence the `<=`.
    for (int index = 0; index <= std::ssize(report->more_tables); ++index) {
        if (table(index).name().compare(name, Qt::CaseInsensitive) == 0) return index;
    }
    throw Error(QString("немає таблиці «%1»").arg(name));
}

Format::Format(const QString& pattern, int default_scale) : scale_(default_scale) {
    static const QRegularExpression for_numbers(R"(^([0-9]?)(\*?)[gz]*$)");
    static const QRegularExpression for_dates("dd|MM|yy|HH");
    if (const auto match = for_numbers.match(pattern); match.hasMatch()) {
        exact_ = match.capturedLength(2) > 0;
        if (match.capturedLength(1) > 0) scale_ = match.captured(1).toInt();
        // A star without a digit asks for no minimum of decimals, so the default scale must not
        // act as one.
        if (exact_ && match.capturedLength(1) == 0) scale_ = 0;
        hides_zero_ = pattern.contains('z');
        groups_ = pattern.contains('g');
    } else if (pattern.contains(for_dates)) {
        date_pattern_ = pattern;
    } else {
        throw Error(QString("невідомий формат «%1»").arg(pattern));
    }
}

QString Format::operator()(const Value& value) const {
    using Kind = Value::Kind;
    if (value.kind() == Kind::number) {
        const Decimal number = value.number();
        // With "2*", 1.5 gets two decimals and 1.2345 keeps its four.
        const int scale = exact_        ? std::max(number.scale(), scale_)
                          : scale_ >= 0 ? scale_
                                        : usual_scale(number.scale());
        // Tested after rounding: with "2z", 0.004 is left blank as well.
        if (hides_zero_ && number.rounded(scale) == 0) return {};
        // A whole number may be a year or a bull's number, so it is split into groups only on request.
        if (scale == 0 && !groups_) return number.to_text(0);
        return number.to_grouped_text(scale).replace(' ', QChar::Nbsp);
    }
    if (!date_pattern_.isEmpty() && value.kind() == Kind::date) return value.date().toString(date_pattern_);
    if (!date_pattern_.isEmpty() && value.kind() == Kind::moment) return value.moment().toString(date_pattern_);
    QString text = value.to_text().trimmed();
    if (std::ranges::none_of(std::as_const(text), [](QChar letter) { return letter < ' '; })) return text;
    // Line feeds are kept. The bold mark must go, or data could switch the type of the text around
    // it.
    return text.remove(bold_switch).remove('\r').replace('\t', ' ');
}

Expression parse_expression(const QString& source, const Names& names) {
    return Parser(source, names).whole();
}

Text parse_text(const QString& source, const Names& names) {
    struct Piece {
        QString words;
        Expression value;
        Format format;
    };
    // Quoted strings are matched whole, so a colon or closing brace within them does not end the
    // formula. The last branch catches a brace that opens no complete formula; it captures
    // nothing, which is how the loop below knows it.
    static const QRegularExpression piece(R"(([^{]+)|\{(\{)|\{((?:'[^']*'|[^':}])+)(?::([^}]*))?\}|\{)");
    std::vector<Piece> pieces;
    for (auto matches = piece.globalMatch(source); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength(3) > 0) {
            const Expression value = parse_expression(match.captured(3), names);
            pieces.push_back({{}, value, Format(match.captured(4), value.scale)});
        } else if (match.lastCapturedIndex() > 0) {
            pieces.push_back({match.captured(match.lastCapturedIndex()).replace("**", bold_switch)});
        } else {
            throw Error(QString("не закрито дужку в тексті «%1»").arg(source));
        }
    }
    return [pieces](Scope& scope) {
        QString text;
        for (const Piece& each : pieces) text += each.value ? each.format(each.value(scope)) : each.words;
        return text;
    };
}

}  // namespace kriostor::layout
