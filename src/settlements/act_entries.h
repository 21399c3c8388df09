#pragma once

// How a reconciliation act names and words each kind of document.

#include <QHash>
#include <QString>

#include "settlements/farm_ledger.h"

namespace kriostor {

enum class ActStyle {
    by_kind,   ///< `act_p`
    by_month,  ///< `act_sp` and `act_s`
    as_at,     ///< `act`
};

struct EntryKind {
    int kod;          ///< the kind's place in the act
    QString kodname;  ///< its caption
};

class ActWording {
public:
    ActWording(Tables& tables, ActStyle style);

    EntryKind kind_of(Source source) const;
    /// The document's number, for ordering; 0 for a technician's report.
    static int number_of(const Entry& entry);
    /// The document in words, which only a printed row needs.
    QString text_of(const Entry& entry) const;
    /// Whether the directories hold the codes of a receipt or a product dispatch; true for other documents.
    bool knows(Source source, const Row& document) const;

private:
    /// What a directory says of a code.
    struct Named {
        bool known = false;
        QString name;    ///< empty for a code that the directory lacks
        QString fitted;  ///< in seventeen places; the code stands for a name that is missing
    };

    QString by_kind(const Entry& entry) const;
    QString by_month(const Entry& entry) const;
    const QString& product(const Row& document) const;
    QString received_for(const Row& receipt) const;

    /// Asked of the directory once for each code: a tree has millions of documents and a few dozen codes.
    const Named& named(const Table& directory, const TextField& key, const TextField& name, const QString& code,
                       QHash<QString, Named>& known) const;
    const Named& payment(const Row& receipt) const;
    const Named& product_named(const QString& code) const;

    ActStyle style_;
    Table np_;
    Table pr_;
    mutable QHash<QString, Named> known_np_;
    mutable QHash<QString, Named> known_pr_;
};

}  // namespace kriostor
