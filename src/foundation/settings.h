#pragma once

#include <QByteArray>
#include <QString>
#include <map>

#include "foundation/scrambler.h"
#include "platform/text/value.h"

namespace kriostor {

/// The rows of OD that the program reads, each named "p" + its key, and what the settings loader derives from them.
struct Settings {
    QString pngosp;            ///< full name of the enterprise
    QString psname;            ///< its short name
    QString pidk;              ///< its identification code, which decides the edition
    QString pdpa;              ///< its tax code
    QString psvid;             ///< its VAT certificate
    QString pcheff;            ///< position of its head
    QString pncheff;           ///< name of its head
    Decimal ppr_pdv;           ///< VAT, per cent
    Decimal ppr_trans;         ///< transport surcharge, per cent
    Decimal psp_trans;         ///< the same on the semen lines of an invoice for payment
    Decimal pdoz_os;           ///< doses per insemination
    int pbeg = 0;              ///< first year for which there is data
    bool pnak = false;         ///< semen and vet-goods invoices share one numbering
    bool ppnakl_zved = false;  ///< invoices and tax invoices are consolidated per farm and day
    bool pdayar = false;       ///< the day's first start makes an archive
    bool parch_p = false;      ///< archives carry a password

    QString plux_hv = "1";  ///< the privileged user code; the first administrator holds it
    Scrambler scrambler;    ///< the keys PAS_SHIFT and PAS_STEP

    QString parfile;    ///< folder and first letters of an archive's name
    QString ppath1c;    ///< folder of the export to 1С
    QString pbull1c;    ///< item code of semen in 1С
    QString pkrs1c;     ///< warehouse code of the semen store in 1С
    QString psvet1c;    ///< warehouse code of the vet goods in 1С
    QString pcpath_e;   ///< folder of the Excel exports
    QString ppath_ors;  ///< folder of the dairy tables of ОРСЕК
    QString ppath_b;    ///< folder of its beef tables

    QString pcpgosp = "9999";  ///< the enterprise's own farm; "9999" is none
    QString pcogosp = " 540";  ///< the farm whose bulls count as the enterprise's own
    bool is_jh = false;        ///< the JH edition
    bool is_qoz = false;       ///< the QOZ edition
    QString doz_sht = "Доз";   ///< the unit of semen, in three forms
    QString doz_sht1 = "доз";
    QString d_s = "дози";

    /// What every layout may print, by lower-case name: all rows of OD ("paddr", "pglbuh"), the derived texts, and
    /// the seal and signatures ("pcf_pech") as the bytes of their pictures.
    std::map<QString, Value> printed;

    /// One of `printed`, whichever type its row has; "" and 0 when there is none.
    QString text(const QString& name) const;
    Decimal number(const QString& name) const;
};

}  // namespace kriostor
