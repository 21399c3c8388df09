/*
 * Fills the session in steps that build on each other: roles from marker files, raw settings from
 * OD, the working year and month from GLOB, then everything derived from these. Settings::printed
 * is the shared store. read_od writes it by name, supply_defaults fills its gaps,
 * set_typed_settings copies values from it into typed fields, and publish_derived writes computed
 * values back. The order matters, because each step reads what earlier ones left in the session.
 */
#include "foundation/load_settings.h"

#include "foundation/markers.h"
#include "foundation/print_images.h"
#include "foundation/setting_keys.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "schema/sales_tables.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

void supply_defaults(Settings& settings) {
    // Both key lists are built before the first default goes in, so late_keys sees the settings as
    // they were read. A name that already has a value keeps it.
    for (const auto& keys : {early_keys(), late_keys(settings)}) {
        for (const SettingKey& key : keys) settings.printed.emplace(key.variable(), key.published());
    }
    for (const char* name : {"pngosp",  "psname", "paddr", "ptel",    "pidk",      "pdpa",     "psvid", "pcheff",
                             "pncheff", "pglbuh", "pvidd", "pmin",    "pgltehnol", "ptehnol",  "pkrs",  "plab",
                             "pbuh",    "pgr_c",  "pcn_c", "pglecon", "pqx",       "pforma_vl"}) {
        settings.printed.emplace(name, "");
    }
    // Numeric defaults stand apart from the blank ones because ppr_pdv, ppr_trans and pbeg are
    // read back through number().
    for (const char* name : {"ppr_pdv", "ppr_trans", "pproc_pp", "pbeg"}) settings.printed.emplace(name, 0);
}

void set_typed_settings(Settings& settings) {
    const auto whole = [&](const char* name) { return static_cast<int>(settings.number(name).whole()); };
    settings.pngosp = settings.text("pngosp");
    settings.psname = settings.text("psname");
    settings.pdpa = settings.text("pdpa");
    settings.psvid = settings.text("psvid");
    settings.pcheff = settings.text("pcheff");
    settings.pncheff = settings.text("pncheff");
    settings.ppr_pdv = settings.number("ppr_pdv");
    settings.ppr_trans = settings.number("ppr_trans");
    settings.psp_trans = settings.number("psp_trans");
    settings.pdoz_os = settings.number("pdoz_os");
    settings.pbeg = whole("pbeg");
    // These switches are on only at exactly 1; a stored 2 counts as off.
    settings.pnak = whole("pnak") == 1;
    settings.ppnakl_zved = whole("ppnakl_zved") == 1;
    settings.pdayar = whole("pdayar") == 1;
    settings.parch_p = whole("parch_p") == 1;
    settings.plux_hv = settings.text("plux_hv");
    settings.ppath1c = settings.text("ppath1c");
    settings.pbull1c = settings.text("pbull1c");
    settings.pkrs1c = settings.text("pkrs1c");
    settings.psvet1c = settings.text("psvet1c");

    // Depends on is_jh, which read_od decides, so read_od has to come first.
    settings.doz_sht = settings.is_jh ? "шт." : "Доз";
    settings.doz_sht1 = settings.is_jh ? "штук" : "доз";
    settings.d_s = settings.is_jh ? "шт." : "дози";
}

Row first_row(Tables& tables, const TableDef& table) {
    return tables.exists(table) ? tables[table].first() : Row();
}

void set_folders(Session& session) {
    Settings& settings = session.settings;
    const QString arfile = is_blank(settings.text("parfile")) ? "L_" : settings.text("parfile");
    // The setting may be a full path or a bare prefix. A blank one becomes "D:\Archive\L_", while
    // "E:\Copy\L_" contains ":\" and is used unchanged.
    settings.parfile = arfile.contains(":\\") ? arfile : "D:\\Archive\\" + arfile;

    const Row orsek = first_row(session.tables, PATH_ORS);
    settings.ppath_ors = orsek[PATH_ORS.path_ors].trimmed();
    settings.ppath_b = orsek[PATH_ORS.path_b].trimmed();

    const Host& host = session.host;
    // An existing folder beats a ready drive: E:\0 is chosen over a drive D that lacks the folder,
    // and D without the folder is chosen only if E:\0 is missing too.
    settings.pcpath_e = host.is_folder("D:\\0")   ? "D:\\0\\"
                        : host.is_folder("E:\\0") ? "E:\\0\\"
                        : host.drive_ready('D')   ? "D:\\0\\"
                                                  : "C:\\0\\";
}

void publish_derived(Session& session) {
    Settings& settings = session.settings;
    const Decimal pkodvd = settings.number("pkodvd");
    // Needs the typed settings and the year and month in place. For 2005, cyear4 is "2005" and
    // cyear2 is "05", since the remainder 5 is padded to two digits.
    const std::pair<const char*, Value> derived[] = {
        {"nyear", session.nyear},      {"cyear4", p00(session.nyear, 4)}, {"cyear2", p00(session.nyear % 100, 2)},
        {"zv_mis", session.zv_mis},    {"psp_trans", settings.psp_trans}, {"pckodvd", pkodvd == 0 ? " " : p00(pkodvd)},
        {"doz_sht", settings.doz_sht}, {"doz_sht1", settings.doz_sht1},   {"d_s", settings.d_s},
    };
    // Assignment, unlike the defaults, replaces a value of the same name that came from OD.
    for (const auto& [name, value] : derived) settings.printed[name] = value;
    if (session.pbase != BaseRole::single) settings.printed["psts"] = "";
}

}  // namespace

void load_settings(Session& session) {
    read_roles(session);
    read_od(session);
    read_glob(session);
    derive_settings(session);
}

void read_od(Session& session) {
    Settings& settings = session.settings;
    // A closed year may have no OD table; then all settings stay as they were, the edition flags
    // included.
    if (session.old_year() && !session.tables.exists(OD)) return;
    for (const Row& row : session.tables[OD]) {
        const QString key = row[OD.zn].trimmed().toLower();
        // The key is already in lower case here, so "PR_PDV" passes the test for "pr" and is
        // published as "ppr_pdv".
        if (key.isEmpty() || (session.old_year() && !key.startsWith("pr"))) continue;
        const QString value = row[OD.value].trimmed();
        settings.printed["p" + key] = row[OD.type] == "N" ? Value(dot_koma(value, row[OD.intg])) : Value(value);
    }
    // The upgrades need these before the other settings are derived.
    if (settings.printed.contains("ppas_shift")) settings.scrambler.shift = number_in(settings.text("ppas_shift"));
    if (settings.printed.contains("ppas_step")) settings.scrambler.step = number_in(settings.text("ppas_step"));
    settings.pidk = settings.text("pidk");
    // The first test compares only the first eight characters of pidk, the second the whole text,
    // so a longer pidk can match the first list but not the second.
    settings.is_qoz = QStringList{"60274915", "72048163", "83105729"}.contains(settings.pidk.left(8));
    settings.is_jh = QStringList{"18659034", "51830427", "29370548"}.contains(settings.pidk);
}

void read_glob(Session& session) {
    const Table glob = session.tables[GLOB];
    if (const Row month = glob.find(GLOB.kod, "tec_mis")) session.zv_mis = month[GLOB.znach];
    // Without this row the session keeps its previous year and folder; the two change together.
    if (const Row year = glob.find(GLOB.kod, "year_vv")) {
        session.nyear = year[GLOB.znach];
        session.year_folder = session.tables.data_folder();
    }
    session.settings.printed["zmis"] = p00(session.zv_mis);
}

void derive_settings(Session& session) {
    Tables& tables = session.tables;
    // The defaults must precede the typed settings, which read them, and publish_derived must
    // follow both, because it publishes typed fields such as doz_sht.
    supply_defaults(session.settings);
    set_typed_settings(session.settings);
    set_folders(session);
    const Row own_farm = first_row(tables, PGOSP);
    // "9999" stands in when PGOSP is missing or has no rows.
    session.settings.pcpgosp = own_farm ? own_farm[PGOSP.pgosp] : "9999";
    session.pis_rf = tables.exists(RVKLAD) && tables.exists(RFAKT);
    // The table alone is not enough: the sum of ksad must be above zero.
    session.plsper = tables.exists(SPER) && total(tables[SPER], SPER.ksad) > 0;
    publish_derived(session);
    pech_db(session);
}

}  // namespace kriostor
