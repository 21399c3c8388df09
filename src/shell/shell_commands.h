#pragma once

// The shell's own commands.

#include "foundation/commands.h"

namespace kriostor::cmd {

inline constexpr Command<> od_pf{"od_pf"};              ///< the enterprise's data and the settings
inline constexpr Command<> od{"od"};                    ///< the same as a plain list
inline constexpr Command<> vhid{"vhid"};                ///< another user takes over
inline constexpr Command<> user_id{"user_id"};          ///< the directory of users
inline constexpr Command<> wk{"wk"};                    ///< the user monitor
inline constexpr Command<> help{"help"};                ///< the guide
inline constexpr Command<> next_window{"next_window"};  ///< brings the next child window to the front
inline constexpr Command<> quit{"quit"};                ///< asks, closes the session's row and ends
inline constexpr Command<> qu_it{"qu_it"};              ///< F10

inline constexpr Command<> role_badge{"role_badge"};          ///< says which PC of the pair this is
inline constexpr Command<> ask_and_arch{"ask_and_arch"};      ///< the archive, after a question
inline constexpr Command<> vib_dir_and_dm{"vib_dir_and_dm"};  ///< the year switch, and the menus for that year
inline constexpr Command<> qx_tb{"qx_tb"};                    ///< shows the whole toolbar
inline constexpr Command<> qx_tb_02{"qx_tb_02"};              ///< shows only its first ten buttons

inline constexpr Command<> browse_table{"browse_table"};  ///< developer run: any table in a grid
inline constexpr Command<> run_by_name{"run_by_name"};    ///< developer run: any plain command
/// Opens the form of a document table, "ORD" or "VET"; any other name does nothing.
inline constexpr Command<void(const QString& table)> tb_proc{"tb_proc"};

}  // namespace kriostor::cmd
