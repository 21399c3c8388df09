/*
 * Gives the store tests two small tables with the same columns and two sessions on one temporary
 * tree, so that a test can write through one session and check through the other. The constructor
 * commits the starting rows before a test body runs.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/store/transaction.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {

struct ItemFields {
    TextField code{"code", 4};
    TextField name{"name", 12};
    WholeField count{"count", 5};
    NumberField price{"price", 8, 2};
    DateField day{"day"};
    MomentField moment{"moment"};
    FlagField done{"done"};
    MemoField note{"note"};
    PictureField photo{"photo"};
};
inline constexpr Declared<ItemFields> ITEM{"ITEM"};
inline constexpr Declared<ItemFields> LINE{"LINE"};

/// Two PCs on one tree, where ITEM holds a, b and c with the counts 1, 2 and 3, and LINE is empty.
class StoreTest : public testing::Test {
protected:
    StoreTest() {
        Transaction change(tables);
        change.create(ITEM);
        change.create(LINE);
        for (int count = 1; count <= 3; ++count) {
            change.append(ITEM, {{ITEM.code, QString(QChar('a' + count - 1))}, {ITEM.count, count}});
        }
        change.commit();
    }

    static void commit(Tables& session, const std::function<void(Transaction&)>& work) {
        Transaction change(session);
        // If work throws, commit is not reached and the transaction ends without it.
        work(change);
        change.commit();
    }

    /// "a1 b2 c3"
    template <class Rows>
    static QString summary(const Rows& rows) {
        QStringList words;
        for (const Row& row : rows) words << row[ITEM.code] + QString::number(row[ITEM.count]);
        return words.join(' ');
    }

    // Gives an empty row, which tests as false, if no code matches.
    static Row item(Tables& session, const char* code) { return session[ITEM].find(ITEM.code, code); }

    // The order matters: the second host is made from the tree and the sessions from the hosts,
    // and they are destroyed in reverse.
    TempTree tree;
    Host other_host = tree.other_pc();
    Tables tables{tree.host};
    Tables other{other_host};
};

inline auto ThrowsErrorWith(const char* text) {
    return testing::ThrowsMessage<Error>(testing::HasSubstr(text));
}

}  // namespace kriostor
