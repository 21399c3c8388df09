#pragma once

// How a reconciliation act names and words each kind of document.

#include "settlements/farm_ledger.h"

namespace kriostor {

enum class ActStyle {
    by_kind,   ///< `act_p`
    by_month,  ///< `act_sp` and `act_s`
    as_at,     ///< `act`
};

struct EntryWording {
    int kod;          ///< the kind's place in the act
    QString kodname;  ///< its caption
    QString txt;      ///< the document in words
    int nnom = 0;     ///< its number, for ordering
};

class ActWording {
public:
    /// Without words the entries have only their kinds, for a layout that prints no documents.
    ActWording(Tables& tables, ActStyle style, bool is_worded = true);

    EntryWording of(const Entry& entry) const;
    /// Whether the directories hold the codes of a receipt or a product dispatch; true for other documents.
    bool knows(Source source, const Row& document) const;

private:
    EntryWording by_kind(const Entry& entry) const;
    EntryWording by_month(const Entry& entry) const;
    /// In seventeen places; the code stands for a name that is missing.
    QString product(const Row& document) const;
    QString received_for(const Row& receipt) const;

    ActStyle style_;
    bool is_worded_;
    Table np_;
    Table pr_;
};

}  // namespace kriostor
