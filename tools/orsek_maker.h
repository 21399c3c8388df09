#pragma once

#include <map>

#include "catalogues/orsek.h"
#include "platform/store/transaction.h"
#include "sample_random.h"

namespace kriostor {

/// Makes up a folder of ОРСЕК's tables, in code page 866.
class OrsekMaker {
public:
    OrsekMaker(Transaction& change, QString folder, Random& random, int year);

    /// Adds the animal to K_B, K_MB, OKM or OKK, with so many generations of its ancestors.
    Row add(const QString& table, const AnimalKey& key, const QString& breed, int generations);
    /// A name and a number that no animal has yet.
    AnimalKey new_key(bool female);

private:
    TableRef path_of(const QString& table) const;
    void create(const QString& table, const std::vector<std::vector<Column>>& column_groups);
    QString breed_code(const QString& breed);
    void evaluate(Row& bull, const QString& suffix, int born);
    void describe_bull(Row& bull, int born);
    void describe_dam(Row& cow, int born);
    void describe_young(Row& female);
    void set_differences(Row& animal, const QString& suffix);

    Transaction& change_;
    QString folder_;
    Random& random_;
    int year_;
    int last_number_ = 5'000'000;
    std::map<QString, QString> breeds_;
    AnimalKey last_bull_;
};

}  // namespace kriostor
