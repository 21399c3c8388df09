#pragma once

#include <QDate>
#include <QStringList>
#include <random>

#include "platform/text/decimal.h"

namespace kriostor {

/// Made-up but believable values. One seed gives the same sequence on every machine, which the standard library's
/// distributions do not promise, so none is used.
class Random {
public:
    explicit Random(std::string_view seed);

    /// Both ends included.
    int between(int lowest, int highest);
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class Items>
    auto one_of(const Items& items) {
        return std::begin(items)[between(0, static_cast<int>(std::size(items)) - 1)];
    }
    template <class Item>
    Item one_of(std::initializer_list<Item> items) {
        return one_of<std::initializer_list<Item>>(items);
    }

    /// Hryvnias and kopecks.
    Decimal amount(int lowest, int highest) { return Decimal::scaled(between(lowest * 100, highest * 100), 2); }
    /// The first is not 0.
    QString digits(int count);
    QDate day_in(int first_year, int last_year);

    /// "Коваленко Іван Петрович"
    QString full_name();
    /// "Коваленко І.П."
    QString short_name();
    QString village();
    /// "вул. Шевченка, 12"
    QString street_address();
    QString telephone();

private:
    std::mt19937 engine_;
};

}  // namespace kriostor
