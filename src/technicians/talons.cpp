/*
 * Works out which talon numbers each technician still holds and which were used without being
 * issued. tal() gathers the typed lists by technician, TalonList::read() turns them into ranges,
 * and subtract_talons() takes the used ranges from the issued ones. Items that cannot be read take
 * no part in the subtraction but travel along as text, so that they can be reported and printed.
 */
#include "technicians/talons.h"

#include <QRegularExpression>

#include "technicians/movements.h"

namespace kriostor {
namespace {

using Ranges = std::vector<TalonRange>;

/// A single number joins the item that starts after it, or else the range that ends before it.
void merge_singles(Ranges& issued) {
    // For 5;6;7 the 5 joins the 6 to make 5-6, and the 7 is then put on its end, giving 5-7. Two
    // ranges that merely touch stay apart.
    for (auto item = issued.begin(); item != issued.end();) {
        const int number = item->first;
        const auto ends_before = [number](const TalonRange& other) {
            return !other.single && other.last == number - 1;
        };
        if (!item->single) {
            ++item;
        } else if (const auto next = std::ranges::find(issued, number + 1, &TalonRange::first); next != issued.end()) {
            *next = {number, next->last};
            // The neighbour is changed before this, since erasing shifts the items and `next` may
            // no longer be used.
            item = issued.erase(item);
        } else if (const auto before = std::ranges::find_if(issued, ends_before); before != issued.end()) {
            before->last = number;
            item = issued.erase(item);
        } else {
            ++item;
        }
    }
}

Ranges::iterator holder_of(Ranges& issued, int number, bool singles_too) {
    return std::ranges::find_if(issued, [&](const TalonRange& item) {
        return item.first <= number && number <= item.last && (singles_too || !item.single);
    });
}

/// Takes the numbers from `first` to `last` out of one item, and returns the last that it had. A part that is split
/// off goes to the end of the list.
int cut_out(Ranges& issued, Ranges::iterator item, int first, int last) {
    const TalonRange head{item->first, first - 1};
    // Taking 110-120 out of 101-150 leaves 101-109 in place and puts 121-150 at the end of the
    // list. Taking 140-160 out of it leaves 101-139 and returns 150, as the tail is empty.
    const TalonRange tail{last + 1, item->last};
    const bool has_head = head.first <= head.last;
    const bool has_tail = tail.first <= tail.last;
    if (has_head || has_tail) {
        *item = has_head ? head : tail;
    } else {
        issued.erase(item);
    }
    if (has_head && has_tail) issued.push_back(tail);
    // Reads the old end from `tail`, because `item` may be erased or invalid by now.
    return std::min(last, tail.last);
}

void use(TalonBalance& balance, const TalonRange& used) {
    Ranges& issued = balance.left.ranges;
    Ranges& not_issued = balance.not_issued.ranges;
    // The first number decides: if no item holds it, the whole range counts as not issued. A range
    // may not start on a lone issued number either, so with only 5 issued, a used 5-8 goes there
    // whole and 5 stays left.
    if (holder_of(issued, used.first, used.single) == issued.end()) return not_issued.push_back(used);
    // A used range may run on through further issued items and through the gaps between them.
    for (int number = used.first; number <= used.last;) {
        // With 101-110 and 121-130 issued and 105-125 used, this cuts 105-110, the gap 111-120
        // goes to `not_issued`, and 121-125 is cut next. Left are 101-104 and 126-130.
        if (const auto item = holder_of(issued, number, true); item != issued.end()) {
            number = cut_out(issued, item, number, used.last) + 1;
            continue;
        }
        int gap_end = used.last;
        for (const TalonRange& item : issued) {
            if (item.first > number) gap_end = std::min(gap_end, item.first - 1);
        }
        not_issued.push_back({number, gap_end, number == gap_end});
        number = gap_end + 1;
    }
}

}  // namespace

TalonList& TalonList::read(const QString& text) {
    // Nine digits at most, so a number and its successor fit an int. Words after a number are
    // skipped, but "101-" without an end does not match.
    static const QRegularExpression form(R"(^(\d{1,9})[^\d-]*(?:-\s*(\d{1,9})\D*)?$)");
    for (const QString& typed : text.split(';')) {
        const QString item = typed.trimmed();
        if (item.isEmpty()) continue;
        const QRegularExpressionMatch match = form.match(item);
        const bool single = match.captured(2).isEmpty();
        const TalonRange range{match.captured(1).toInt(), match.captured(single ? 1 : 2).toInt(), single};
        // A range typed backwards, such as 150-101, counts as unreadable. Further calls add to the
        // same list.
        if (match.hasMatch() && range.first <= range.last) {
            ranges.push_back(range);
        } else {
            unreadable << item;
        }
    }
    return *this;
}

QStringList TalonList::lines() const {
    QStringList items;
    for (const TalonRange& range : ranges) {
        items << (range.single ? QString::number(range.first) : QString("%1-%2").arg(range.first).arg(range.last));
    }
    QStringList lines;
    for (const QString& item : items + unreadable) {
        // The test leaves room for the semicolon: at a width of 10, "101-150;" and "157" would
        // need 12, so a new line starts. An item longer than the width gets a line to itself and
        // is not cut.
        if (lines.empty() || lines.back().size() + item.size() >= OTALON.talon.width) lines << QString();
        lines.back() += item + ';';
    }
    return lines;
}

QString talon_complaint(const QStringList& unreadable) {
    if (unreadable.empty()) return {};
    constexpr int most_shown = 10;
    return "У переліку талонів не вдалося прочитати:\n" + unreadable.mid(0, most_shown).join('\n') +
           (unreadable.size() > most_shown ? "\n..." : "") +
           "\nЦі талони не враховуються, доки запис не виправлено. Зразок переліку: 101-150;157;";
}

TalonBalance subtract_talons(TalonList issued, TalonList used) {
    std::ranges::stable_sort(issued.ranges, {}, &TalonRange::first);
    std::ranges::stable_sort(used.ranges, {}, &TalonRange::first);
    merge_singles(issued.ranges);
    // The issued list moves over whole, with its unreadable items. Of the used list only those
    // items are copied, as its ranges are still to be subtracted.
    TalonBalance balance{std::move(issued), {.unreadable = used.unreadable}};
    for (const TalonRange& range : used.ranges) use(balance, range);
    return balance;
}

std::map<QString, TalonBalance> tal(Tables& tables, std::optional<QDate> before) {
    struct Lists {
        TalonList issued, used;
    };
    std::map<QString, Lists> lists;
    for (const Row& issue : tables[TALON]) {
        if (!before || issue[TALON.dat] < *before) lists[issue[TALON.gosp]].issued.read(issue[TALON.talon]);
    }
    // Opening balances count whatever `before` is. A technician with used talons only still gets
    // an entry, and all of them end up as not issued.
    for (const Row& held : tables[OTALON]) lists[held[OTALON.gosp]].issued.read(held[OTALON.talon]);
    for (const Row& report : tables[TSO]) {
        if (!before || booking_day(report) < *before) lists[report[TSO.gosp]].used.read(report[TSO.talon]);
    }
    std::map<QString, TalonBalance> balances;
    for (const auto& [gosp, own] : lists) balances[gosp] = subtract_talons(own.issued, own.used);
    return balances;
}

}  // namespace kriostor
