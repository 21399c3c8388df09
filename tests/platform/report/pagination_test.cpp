#include <gtest/gtest.h>

#include "platform/report/drawing.h"

namespace kriostor::layout {
namespace {

/// Rows kept as strips, handed over as a run.
struct KeptRows : StripRun {
    explicit KeptRows(Strips given) : rows(std::move(given)) {}

    size_t size() const override { return rows.size(); }
    double height(size_t row) const override { return rows[row].height; }
    Tie tie(size_t row) const override { return rows[row].tie; }
    bool starts_page(size_t row) const override { return rows[row].starts_page; }
    std::array<std::shared_ptr<const Strip>, 2> heads(size_t row) const override { return rows[row].heads; }
    Drawing drawing(size_t row) const override { return rows[row]; }

    Strips rows;
};

/// Every text, with its place.
std::string described(const Drawing& drawing) {
    QString all;
    for (const Run& run : drawing.runs) {
        all += QString("%1 %2 %3\n").arg(run.start.x(), 0, 'g', 17).arg(run.start.y(), 0, 'g', 17).arg(run.text);
    }
    return all.toStdString();
}

std::vector<std::string> described(const std::vector<Sheet>& sheets) {
    std::vector<std::string> pages;
    for (const Sheet& sheet : sheets) pages.push_back(described(sheet.drawing()));
    return pages;
}

Strip text(const QString& words, double height) {
    Strip strip{.height = height};
    for (double y = 8; y < height; y += 10) strip.runs.push_back({{0, y}, 20, words, {}});
    return strip;
}

// Rows of a run go to the pages just as the same rows would one strip each: what ties them, a row that starts a
// page, the heads that a page repeats, a row taller than a page, and what the run's own strip says of all its rows;
// and the same stacked into one strip.
TEST(Pagination, ARunOfRowsIsDealtOutAsItsRowsWouldBeOneByOne) {
    const auto heads = std::make_shared<const Strip>(text("Голова", 12));
    Strips rows;
    for (int i = 0; i < 240; ++i) {
        Strip& row = rows.emplace_back(text(QString::number(i), i == 150 ? 700 : 10 + i % 7 * 4));
        row.tie = i % 9 == 0 ? Tie::firm : i % 4 == 0 ? Tie::loose : Tie::none;
        row.starts_page = i == 200;
        row.heads = {i > 60 ? heads : nullptr, i > 100 ? heads : nullptr};
    }
    const struct {
        Tie tie;
        bool starts_page;
        bool is_gap;
    } cases[] = {{Tie::none, false, false}, {Tie::firm, true, false}, {Tie::loose, false, true}};
    for (const auto& [tie, starts_page, is_gap] : cases) {
        SCOPED_TRACE(int(tie) * 100 + starts_page * 10 + is_gap);
        Strips one_by_one = {text("Заголовок", 30)};
        for (const Strip& row : rows) {
            Strip& added = one_by_one.emplace_back(row);
            added.tie = std::max(row.tie, tie);
            added.is_gap = is_gap;
        }
        one_by_one[1].starts_page = one_by_one[1].starts_page || starts_page;
        one_by_one.push_back(text("Кінець", 20));
        Strips as_run = {
            text("Заголовок", 30),
            {.tie = tie, .starts_page = starts_page, .is_gap = is_gap, .run = std::make_shared<const KeptRows>(rows)},
            text("Кінець", 20)};
        const std::vector<std::string> expected = described(paginate(one_by_one, {15, 20}, 300));
        ASSERT_GT(expected.size(), is_gap ? 1u : 10u);
        EXPECT_EQ(described(paginate(as_run, {15, 20}, 300)), expected);
        // Set as one strip, as beside another block.
        EXPECT_EQ(described(stacked(as_run)), described(stacked(one_by_one)));
        EXPECT_EQ(stacked(as_run).height, stacked(one_by_one).height);
    }
}

}  // namespace
}  // namespace kriostor::layout
