/*
 * Turns rights and the year into plain functions from a session to a bool, so that a menu table
 * can store them and have them answered at the moment of asking.
 */
#pragma once

// The conditions that the menus and the toolbar share.

#include "foundation/session.h"

namespace kriostor {

inline bool is_buh(const Session& session) {
    return session.user.is_buh;
}
inline bool is_krs(const Session& session) {
    return session.user.is_krs;
}
inline bool is_lab(const Session& session) {
    return session.user.is_lab;
}
inline bool is_vidr(const Session& session) {
    return session.user.is_vidr;
}
inline bool is_zakr(const Session& session) {
    return session.user.is_zakr;
}
inline bool in_current_year(const Session& session) {
    return !session.old_year();
}

}  // namespace kriostor
