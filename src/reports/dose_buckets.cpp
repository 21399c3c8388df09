/*
 * Counts the doses of a table of documents into overlapping buckets, with one row for each group
 * of equal key texts. count_doses looks up each document's bull, applies the sheet's own test,
 * gets the group from GroupKeys and adds the doses to the buckets that hold. The running totals
 * stay beside the rows, under the same index, and are written into them after the last document,
 * just before sorting. set_percentages works on a table whose counts are already filled in.
 */
#include "reports/dose_buckets.h"

#include "platform/text/strings.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

// Lifts a test of the bull alone to a DoseTest; the document and the place play no part in it.
Bucket bucket_of_bulls(const char* name, std::function<bool(const BullTraits&)> test) {
    return {{name, 9}, [test](const CountedDoses& doses) { return test(doses.bull); }};
}

bool is_subsidised(const BullTraits& bull) {
    return bull.admitted && bull.with_category;
}

std::vector<Bucket> standard_buckets() {
    // The rate must match exactly: a subsidised bull at a rate of 5 counts in dozdot but in none
    // of the rate buckets.
    const auto proven_at = [](Decimal rate) {
        return [rate](const BullTraits& bull) { return is_subsidised(bull) && bull.has_lpi && bull.rate == rate; };
    };
    // This asks for napr 2 but not for has_lpi, so it can overlap proven_at. An admitted bull with
    // a category, has_lpi, napr 2 and rate 9 counts in doz, dozd, dozdot, dozdot_9 and dt_beef9.
    const auto beef_at = [](Decimal rate) {
        return [rate](const BullTraits& bull) { return is_subsidised(bull) && bull.napr == 2 && bull.rate == rate; };
    };
    return {
        bucket_of_bulls("doz", [](auto&) { return true; }),
        bucket_of_bulls("dozd", [](auto& bull) { return bull.admitted; }),
        bucket_of_bulls("dozdot", is_subsidised),
        bucket_of_bulls("dozdot_pot", proven_at(17.5_d)),
        bucket_of_bulls("dozdot_15", proven_at(15.5_d)),
        bucket_of_bulls("dozdot_9", proven_at(9)),
        bucket_of_bulls("dozdot_4", proven_at(4.5_d)),
        bucket_of_bulls("dozdot_0", [](auto& bull) { return bull.admitted && !bull.with_category && bull.has_lpi; }),
        bucket_of_bulls("dozdot_poh", [](auto& bull) { return is_subsidised(bull) && bull.has_pi; }),
        bucket_of_bulls("dozdot_p0", [](auto& bull) { return bull.admitted && !bull.with_category && bull.has_pi; }),
        bucket_of_bulls("dt_beef", beef_at(7.3_d)),
        bucket_of_bulls("dt_beef9", beef_at(9)),
    };
}

std::map<Code, BullTraits> bulls_with_breeds(Tables& tables) {
    const Table breeds = tables[POR];
    std::map<Code, BullTraits> bulls;
    for (const Row& bull : tables[BULL]) {
        // A bull whose breed is not found gets no entry, and its documents are then left out of
        // the count. Of two records with one bull code, try_emplace keeps the first.
        if (Row breed = breeds.find(POR.por, bull[BULL.por])) bulls.try_emplace(bull.code(BULL.bull), bull, breed);
    }
    return bulls;
}

/// The texts of a sheet's key, which come from a bull's breed and from a farm's place, each numbered once: a group is
/// known by the two numbers.
class GroupKeys {
public:
    // Keeps a reference, so the key must outlive this object.
    explicit GroupKeys(const std::vector<Column>& key) : key_(key) {}

    std::pair<int, int> of(const CountedDoses& doses) {
        // The bull's address serves as its identity. That holds because the map of bulls is not
        // changed during the count, so its entries stay put.
        auto breed = of_bull_.constFind(&doses.bull);
        if (breed == of_bull_.constEnd()) breed = of_bull_.insert(&doses.bull, number({&doses.bull.breed}));
        const Place& place = doses.place;
        const Code farm = place.farm.code(GOSP.gosp);
        // The first place seen under a farm code settles the number for that code; later documents
        // of the farm skip building the text.
        auto at = of_farm_.constFind(farm);
        if (at == of_farm_.constEnd()) {
            at = of_farm_.insert(farm, number({&place.country, &place.region, &place.district, &place.farm}));
        }
        return {*breed, *at};
    }

private:
    int number(std::initializer_list<const Row*> rows) {
        QString text;
        for (const Column& column : key_) {
            for (const Row* row : rows) {
                // The line break ends each value, so that "1" and "23" do not make the same text
                // as "12" and "3". A row without the column adds nothing.
                if (row->has(column)) text += (*row)[column.name].text() + '\n';
            }
        }
        auto found = numbers_.constFind(text);
        // The size is read before the insertion, so numbers run 0, 1, 2. Breeds and farms share
        // them, which is harmless as the two stay apart in the pair.
        if (found == numbers_.constEnd()) found = numbers_.insert(text, static_cast<int>(numbers_.size()));
        return *found;
    }

    const std::vector<Column>& key_;
    QHash<const BullTraits*, int> of_bull_;
    QHash<Code, int> of_farm_;
    QHash<QString, int> numbers_;
};

WorkTable empty_sheet(const BucketSheet& sheet) {
    std::vector<Column> columns = sheet.before;
    for (const Bucket& bucket : sheet.buckets) columns.push_back(bucket.column);
    columns.insert(columns.end(), sheet.after.begin(), sheet.after.end());
    return {sheet.name, columns};
}

}  // namespace

// The parameters have names of their own because they are moved from: the initialisers here and in
// the class must read the members. Both rows are declared first, so they are filled before any
// flag is worked out.
BullTraits::BullTraits(Row own, Row its_breed)
    : bull(std::move(own)),
      breed(std::move(its_breed)),
      with_category(!is_blank(bull[BULL.d_dot])),
      has_lpi(!is_blank(bull[BULL.lpi])),
      has_pi(!is_blank(bull[BULL.pi])) {}

DoseTest both(DoseTest first, DoseTest second) {
    return [first, second](const CountedDoses& doses) { return first(doses) && second(doses); };
}

// A name given twice yields its bucket twice, and an unknown name throws.
std::vector<Bucket> dose_buckets(const std::vector<FieldName>& names) {
    const std::vector<Bucket> standard = standard_buckets();
    std::vector<Bucket> chosen;
    for (const FieldName& name : names) {
        const auto found = std::ranges::find(standard, name, [](const Bucket& bucket) { return bucket.column.name; });
        if (found == standard.end()) throw Error(QString("Невідома група доз %1.").arg(name.text()));
        chosen.push_back(*found);
    }
    return chosen;
}

// Conditions pile up: a second call on a bucket adds to the first. Names without a bucket here are
// ignored.
void narrow_buckets(std::vector<Bucket>& buckets, const std::vector<FieldName>& names, const DoseTest& also) {
    for (Bucket& bucket : buckets) {
        if (std::ranges::find(names, bucket.column.name) != names.end()) bucket = bucket.only(also);
    }
}

std::vector<WorkTable> count_doses(Tables& tables, const TableRef& documents, const Scope& scope,
                                   const BucketSheet& sheet, const std::vector<DoseTest>& sections) {
    struct Totals {
        std::vector<qint64> doses;
        Decimal sum;
    };
    struct Section {
        WorkTable result;
        QHash<std::pair<int, int>, int> row_of;
        std::vector<Totals> totals;
    };
    // Without sections there is still one table; otherwise table i belongs to section i.
    std::vector<Section> counted(std::max<std::size_t>(sections.size(), 1), {.result = empty_sheet(sheet)});
    const bool with_money = counted.front().result.structure().find(ORD.sum);
    const std::map<Code, BullTraits> bulls = bulls_with_breeds(tables);
    GroupKeys keys(sheet.key);

    const auto add_to = [&](Section& section, const CountedDoses& doses, std::pair<int, int> key) {
        int row = section.row_of.value(key, -1);
        if (row < 0) {
            // The new row's index is the size before appending. Exactly one Totals must be pushed
            // with each row, or the two lists fall out of step.
            row = section.result.size();
            section.row_of.insert(key, row);
            doses.place.copy_to(section.result.append_copy(doses.bull.bull).copy_from(doses.bull.breed));
            section.totals.push_back({std::vector<qint64>(sheet.buckets.size())});
        }
        Totals& totals = section.totals[row];
        const int doz = doses.document[ORD.doz];
        for (std::size_t i = 0; i < sheet.buckets.size(); ++i) {
            if (sheet.buckets[i].holds(doses)) totals.doses[i] += doz;
        }
        if (with_money) totals.sum += doses.document[ORD.sum];
    };
    const auto count = [&](const Row& document, const Place& place) {
        const auto bull = bulls.find(document.code(BULL.bull));
        if (bull == bulls.end()) return;
        // Holds references, so it is good for this call alone.
        const CountedDoses doses{document, bull->second, place};
        if (!sheet.counts(doses)) return;
        const std::pair<int, int> key = keys.of(doses);
        for (std::size_t i = 0; i < counted.size(); ++i) {
            // The check for no sections must come first, as sections[0] does not exist then.
            if (sections.empty() || sections[i](doses)) add_to(counted[i], doses, key);
        }
    };
    if (const Table table = tables[documents]; table.has(PKT.pkt)) {
        scope.for_each(tables, documents, count);
    } else {
        // Without points just the period of the scope applies, and since the place is the same for
        // all documents, groups differ by the bull's breed alone.
        const Place nowhere;
        for (const Row& document : table) {
            if (!scope.period || scope.period->contains(document[ORD.dat])) count(document, nowhere);
        }
    }

    std::vector<WorkTable> results;
    for (Section& section : counted) {
        WorkTable& result = section.result;
        for (int row = 0; row < result.size(); ++row) {
            for (std::size_t i = 0; i < sheet.buckets.size(); ++i) {
                result.rows[row].set(sheet.buckets[i].column, section.totals[row].doses[i]);
            }
            if (with_money) result.rows[row].set(ORD.sum, section.totals[row].sum);
        }
        // Sorting moves the rows, so it has to follow the writing of totals, which are found by
        // the order of appending.
        result.sort({sheet.key.begin(), sheet.key.end()});
        results.push_back(std::move(result));
    }
    return results;
}

WorkTable count_doses(Tables& tables, const TableRef& documents, const Scope& scope, const BucketSheet& sheet) {
    // front() is there even for an empty table of documents, since one section is made regardless.
    return std::move(count_doses(tables, documents, scope, sheet, {}).front());
}

void set_percentages(WorkTable& table, FieldName prcdot_base) {
    for (Row& row : table) {
        // With 150 dozd out of 200 doz this gives 75. The check on the whole comes before the
        // division.
        const auto share = [&](FieldName part, FieldName whole) {
            return row[whole].is_empty() ? 0 : row[part].number() * 100 / row[whole].number();
        };
        row.set(prc, share("dozd", "doz")).set(prcdot, share("dozdot", prcdot_base));
    }
}

}  // namespace kriostor
