#pragma once

// The commands by which a folder reaches a later one. Those that only menus use stand beside their menus.

#include <QDate>
#include <optional>

#include "foundation/commands.h"

namespace kriostor {

/// The point and date of the document from which a related one is opened.
struct HandOver {
    enum From { f_ord, f_vet, f_zero };

    From from;
    QString pkt;
    QDate dat;
};

namespace cmd {

/// Builds the menu bar anew, after a change of year, role or rights.
inline constexpr Command<> dm{"dm"};
/// Runs the settings loader again.
inline constexpr Command<> ust{"ust"};
/// Puts the working year in use, and the user, into the main window's caption.
inline constexpr Command<> retitle{"retitle"};
/// Rebuilds the version text and the titles after the PC's role has changed.
inline constexpr Command<> vers_qx{"vers_qx"};
/// Hides the main toolbar, or shows it again.
inline constexpr Command<> qx_toolbar{"qx_toolbar"};
inline constexpr Command<bool()> toolbar_shown{"toolbar_shown"};
/// Closes the open child windows. False, after a message, when one of them is being edited.
inline constexpr Command<bool()> re_wi{"re_wi"};

/// Sends an archive to the FTP server.
inline constexpr Command<void(const QString& path)> exp_2_ftp{"exp_2_ftp"};

/// The organisations picker, starting at a point; gives the chosen point.
inline constexpr Command<std::optional<QString>(const QString& pkt)> pick_point{"pick_point"};
/// The bull picker, narrowed to a beginning of the number; gives the chosen bull's code.
inline constexpr Command<std::optional<QString>(const QString& nom)> pick_bull{"pick_bull"};

/// The dispatches of one bull by farm, for a period that it asks for.
inline constexpr Command<void(const QString& bull)> sper_zvb_of_bull{"sper_zvb_of_bull"};
inline constexpr Command<> bank_dot{"bank_dot"};  ///< subsidised bulls with their stock
inline constexpr Command<> kat_no{"kat_no"};      ///< bulls kept out of the catalogue

inline constexpr Command<> post_bull{"post_bull"};  ///< fills the bulls' sellers and origins from the purchases
inline constexpr Command<> cle{"cle"};              ///< clears the database but for its directories

inline constexpr Command<void(const HandOver&)> nakls_for{"nakls_for"};    ///< the semen invoice
inline constexpr Command<void(const HandOver&)> p_nakl_for{"p_nakl_for"};  ///< the tax invoice
inline constexpr Command<void(const HandOver&)> v_nakl_for{"v_nakl_for"};  ///< the consolidated invoice
/// Opens the contracts on a new one for the farm of a point.
inline constexpr Command<void(const QString& pkt)> new_dog{"new_dog"};

}  // namespace cmd
}  // namespace kriostor
