/*
 * Opens one document window after another and throws random keys and clicks at it, then checks
 * that the stored stock equals the stock worked out from the documents. Each test makes 600
 * strikes, and a strike sends one planned stroke, plans a new random one or clicks a control.
 * Windows that wait for the user are handled by the same strikes through desktop.wait_for, so
 * strike() can call itself by way of a nested window. The random generator starts afresh for each
 * window, so a window tested alone gets the same keys as in a full run without shuffling.
 */
#include <QRegularExpression>
#include <random>

#include "foundation/command_ids.h"
#include "platform/text/strings.h"
#include "schema/directories_tables.h"
#include "shell/commands.h"
#include "stock/dose_stock.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"
#include "vet/vet_stock.h"

namespace kriostor {
namespace {

// The entries come with a table to check; a window with neither is just hammered.
struct Window {
    const char* command;
    /// Chance alone would hardly get through a document, so one that moves stock is also typed properly now and then,
    /// and must leave rows in `table`.
    const char* entry = nullptr;
    const char* table = nullptr;
};

// GoogleTest finds this by argument lookup and shows the command in its messages in place of the
// raw bytes of the struct.
void PrintTo(const Window& window, std::ostream* out) {
    *out << window.command;
}

/// Hammers one document window, and whatever it opens, with keys and clicks. The keys are the same in every run unless
/// --gtest_shuffle is given; "./check sanitize" makes a memory fault visible.
class RandomKeys : public WindowTest, public testing::WithParamInterface<Window> {
protected:
    RandomKeys() {
        add_small_directories(tables);
        // ostdoz and doz begin equal, so the stock agrees with the ledger before the first key.
        for (const QString& bull : {known::thunder, known::baron}) {
            add(BANK, {{BANK.bull, bull}, {BANK.fas, known::straws}, {BANK.ostdoz, 5000}, {BANK.doz, 5000}});
        }
        add_folder_commands(desktop);
        desktop.commands.add(cmd::dm, [] {});
        desktop.wait_for = [this](FmBlank& form) {
            ++depth_;
            // A nested window gets 24 strikes at most, and from the fourth level on none, which
            // bounds the recursion. Whatever is still open is then closed from the front, since
            // other windows may lie on top of the one being waited for.
            for (int left = depth_ > 3 ? 0 : 24; left > 0 && !form.is_closed(); --left) strike();
            while (!form.is_closed()) desktop.front()->act([this] { desktop.front()->close_form(); });
            --depth_;
        };
    }

    // One step of the test. Answers are topped up to 20 beforehand, so that a question raised by
    // the stroke finds a yes or no ready. The cure for a refused date is added behind the strokes
    // already planned.
    void strike() {
        while (dialogs.answers.size() < 20) dialogs.answers.push_back(below(2) == 0);
        // Nothing is open; the test's loop starts over on its next turn.
        if (!desktop.front()) return;
        if (desktop.front()->controls().empty()) return desktop.front()->close_form();
        // Nor would chance get out of a box that refuses its date.
        if (dialogs.told().join("").contains("Невірна дата")) plan("{Ctrl+A}12032024{Tab}");
        // Clicks happen only when no strokes are waiting, so a click never breaks into a typed
        // document.
        if (planned_.empty() && below(10) == 0) return click_anything();
        if (planned_.empty()) plan(any_keys());
        type(planned_.takeFirst());
    }

    /// The window afresh, with a proper document in it that is saved or not.
    void start_over() {
        for (FmBlank* form : desktop.forms()) form->act([form] { form->close_form(); });
        // Strokes left over were meant for the windows just closed.
        planned_.clear();
        desktop.commands.run(Command<>{GetParam().command});
        // About half of the documents end with Ins and are saved; the rest are left for the random
        // keys to save or spoil.
        if (GetParam().entry) plan(GetParam().entry + QString(below(2) == 0 ? "{Ins}" : ""));
    }

private:
    QString any_keys() {
        // Repeats set the odds: {Tab} alone is 4 of the 36 entries, so fields are passed more
        // often than records are deleted. 4711 and 5820 also occur in the typed documents, while
        // entries such as 99999999999 and the quotes try out bad input.
        static const QStringList keys = {"{Tab}",
                                         "{Tab}",
                                         "{Tab}",
                                         "{Tab}",
                                         "{Enter}",
                                         "{Enter}",
                                         "{Enter}",
                                         "{Ins}",
                                         "{Ins}",
                                         "+",
                                         "+",
                                         "{Del}",
                                         "{Esc}",
                                         "{Shift+Tab}",
                                         "{Up}",
                                         "{Down}",
                                         "{PgUp}",
                                         "{Backspace}",
                                         "{Space}",
                                         "1{Tab}",
                                         "1{Tab}",
                                         "3{Tab}",
                                         "2{Tab}",
                                         "4711{Tab}",
                                         "5820{Tab}",
                                         "-4",
                                         "12032024{Tab}",
                                         "01012025{Tab}",
                                         "99999999999",
                                         "7,5",
                                         "'Ґ\";{Tab}",
                                         "{F3}",
                                         "{F4}",
                                         "p",
                                         "n",
                                         "3{Tab}{Enter}"};
        return keys[below(keys.size())];
    }

    void plan(const QString& keys) {
        // Splits into braced keys and the runs of text between them: "1{Tab}4,5{Tab}" becomes 1,
        // {Tab}, 4,5 and {Tab}, each sent by a strike of its own.
        static const QRegularExpression stroke(R"(\{[^}]+\}|[^{]+)");
        for (const auto& match : stroke.globalMatch(keys)) planned_ << match.captured();
    }

    void click_anything() {
        const std::vector<Control*>& controls = desktop.front()->controls();
        // strike() has made sure that the list is not empty, as below(0) would divide by zero. A
        // hidden or nameless control makes this strike do nothing.
        const Control& target = *controls[below(std::ssize(controls))];
        if (target.is_visible() && !target.name().isEmpty()) click(target.name());
    }

    // Gives 0 to limit - 1, so the limit must be positive.
    int below(qsizetype limit) { return static_cast<int>(random_() % limit); }

    std::mt19937 random_{
        GTEST_FLAG_GET(shuffle) ? static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()) : 1U};
    QStringList planned_;
    int depth_ = 0;
};

TEST_P(RandomKeys, CrashNothingAndKeepTheStockTrue) {
    for (int done = 0; done < 600; ++done) {
        // Starting over every 50 strikes gives at least 12 fresh windows, and more when the keys
        // close the last one.
        if (!desktop.front() || done % 50 == 0) start_over();
        strike();
        // Objects handed to deleteLater are destroyed here and not at the end of the test, so
        // later use of a closed form shows up as a memory fault.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dialogs.told();

    if (GetParam().table) {
        // Guards the typed entries themselves: if a form's fields change and the keys no longer
        // fit, documents stop being saved and this fails.
        EXPECT_GT(tables[TableRef(GetParam().table)].record_count(), 1);
    }
    // The ledger is worked out from the tables, and the balance kept in BANK must match it for
    // each bull and packing that moved.
    for (const auto& [key, moved] : dose_ledger(tables)) {
        const Row stock = tables[BANK].find({{BANK.bull, key.bull.text()}, {BANK.fas, key.fas.text()}});
        EXPECT_EQ(stock[BANK.doz], moved.doz());
    }
    // A copy that is not const, as operator[] adds an empty VetMovements for goods without
    // movements; those are compared too.
    std::map<int, VetMovements> goods = vet_ledger(tables);
    for (const Row& good : tables[MAT]) EXPECT_EQ(good[MAT.kol], goods[number_in(good[MAT.mat])].kol());
}

// The keys of an entry follow the order of the form's fields, starting from a new record with its
// date.
constexpr Window windows[] = {
    {"ord", "{Ins}12032024{Tab}{Tab}{Tab}1{Tab}4711{Tab}3{Tab}{Enter}", "ORD"},
    {"sper", "{Ins}12032024{Tab}5820{Tab}{Tab}{Tab}{Tab}2{Tab}4,5{Tab}3{Tab}1{Tab}", "SPER"},
    {"post", "{Ins}12032024{Tab}{Tab}4{Tab}5820{Tab}{Tab}100{Tab}{Tab}", "POST"},
    {"brak", "{Ins}12032024{Tab}{Tab}4711{Tab}5{Tab}{Enter}", "BRAK"},
    {"vet", "{Ins}12032024{Tab}{Tab}2{Tab}{Tab}{Tab}{Tab}{Tab}1{Tab}5{Tab}7{Tab}{Enter}{Esc}", "NAKLD"},
    {"vetp", "{Ins}05032024{Tab}{Tab}4{Tab}1{Tab}50{Tab}1,333{Tab}{Enter}{Esc}", "NAKLPD"},
    {"vetu", "{Ins}06032024{Tab}{Tab}{Enter}1{Tab}5{Tab}{Tab}{Enter}{Esc}", "NAKLUD"},
    {"nakls"},
    {"v_nakl"},
    {"p_nakl"},
    {"p_zero"},
    {"rf"},
    {"prod"},
    {"dog"},
    {"svid_p"},
    {"svid_v"},
    {"np1"},
    {"np2"},
    {"ost1"},
    {"tso"},
    {"ostdoz"},
    {"spis"},
    {"talon"},
    {"bull"},
    {"bankm"},
};
// The command becomes the last part of the test's name, so one window can be picked with a filter.
// GoogleTest wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, RandomKeys, testing::ValuesIn(windows),
                         [](const auto& each) { return std::string(each.param.command); });

}  // namespace
}  // namespace kriostor
