#pragma once

// What the document search lists for each kind of document.

#include "platform/store/tables.h"
#include "platform/text/dates.h"

namespace kriostor {

struct SearchColumn {
    const char* heading;
    const char* name;
    int characters;
    const char* source = nullptr;  ///< its expression, when it is not the document's own field `name`
};

struct SearchList {
    /// How a document is tied to the organisations tree.
    enum class Place { none, point, optional_point, farm };

    std::vector<SearchColumn> own_columns;
    const char* order;
    const char* number;  ///< null when the documents have none
    Place place = Place::point;
    const char* joins = "";
    bool has_bull = false;
    const char* date = "dat";
    /// Without a place the point buttons are hidden, unless there is this to tell the user.
    const char* point_refusal = nullptr;
    /// After the names of the place and the document's record number.
    std::vector<SearchColumn> closing_columns = {};

    /// With the names of the place (from the point up, or for a farm's documents from the country down) and the
    /// document's record number `rec`, by which the choice is shown in the caller.
    std::vector<SearchColumn> columns() const;
};

/// The conditions that are set must all hold.
struct SearchCondition {
    std::optional<DateRange> days;
    std::optional<int> number;
    std::optional<QString> pkt;
    std::optional<QString> bull;
};

/// `cSEEK`: the list's columns and `rec`, the document's record number. A document is left out when a directory row
/// that the list shows a name from is missing.
WorkTable seekproc(Tables& tables, const SearchList& list, const TableRef& documents, const SearchCondition& condition);

namespace search {
extern const SearchList f_ord, f_post, f_brak, f_sper, f_nakl, f_nakls, f_rf, f_prod, f_vnakl, f_zero, f_np, f_vet,
    f_vetp, f_vetu, f_tso;
}

}  // namespace kriostor
