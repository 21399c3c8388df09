#pragma once

// Keeping the organisations tree. Each change is one commit together with its row in the log GEDIT.

#include "directories/levels.h"
#include "foundation/session.h"

namespace kriostor {

/// The items under a parent by name; countries, which have none, by their sort key first.
std::vector<Row> items_under(Tables& tables, Level level, const QString& parent);

/// Gives the new item's code.
QString add_item(Session& session, Level level, const QString& parent, const QString& name);
/// Throws Error when another user has deleted the parent meanwhile.
void require_parent(Transaction& change, Level level, const QString& parent);
void rename_item(Session& session, Level level, const QString& code, const QString& name);
/// Throws Error with the refusal while the item has children or, for a point, documents.
void remove_item(Session& session, Level level, const QString& code);
/// Takes a region into the service zone or out of it.
void toggle_zone(Tables& tables, const QString& obl);

enum class TreeChange { added = 1, renamed, removed };
/// `item` is the row as it is after the change, or was before its removal.
void log_tree_change(Transaction& change, const Session& session, Level level, TreeChange what, const Row& item,
                     const QString& old_name = {});
/// `gedit`: the whole log, with `cmt` saying where each item now lies.
WorkTable tree_log(Tables& tables);

/// The code highlighted at each level.
using TreePosition = PerLevel<QString>;
TreePosition position_of(const Place& place);
/// Where the tree opens without a start point. CORGPX is made, or moved out of ALLDAT, when need be.
TreePosition default_position(Session& session);
void set_default_position(Session& session, const TreePosition& position);

}  // namespace kriostor
