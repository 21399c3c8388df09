/*
 * Runs a routine by name on an opened installation and prints the table it returns; a second
 * command restores an archive over an installation. run_call finds the name in the routines table,
 * whose entries turn calls of many signatures into one: a session in, a WorkTable out. Reports to
 * be laid out go through laid_out and pages_of, which give one row of time and page count in place
 * of the report's rows. The periods that the entries pass are all built from the session's nyear.
 */
#include <QElapsedTimer>

#include "catalogues/catalogue.h"
#include "catalogues/certificate.h"
#include "dump.h"
#include "foundation/forms/desktop.h"
#include "opened_installation.h"
#include "reports/products_sent.h"
#include "reports/usage.h"
#include "reports/zone_sales.h"
#include "sales/tax_lists.h"
#include "service/data_archive.h"
#include "service/ftp_exchange.h"
#include "service/maintenance.h"
#include "service/one_offs.h"
#include "service/reindex.h"
#include "service/restore.h"
#include "service/year_closing.h"
#include "settlements/acts.h"
#include "settlements/debtor_lists.h"
#include "settlements/turnover_sheet.h"
#include "stock/dispatch_order.h"
#include "stock/dose_stock.h"
#include "subcommands.h"
#include "subsidies/dose_printouts.h"
#include "subsidies/earlier_claims.h"
#include "subsidies/head_subsidy.h"
#include "subsidies/portions.h"
#include "subsidies/subsidy_reports.h"
#include "technicians/reconciliation.h"
#include "vet/vet_sales.h"
#include "vet/vet_stock.h"

namespace kriostor {
namespace {

/// A routine without a result table returns {}.
struct Routine {
    const char* name;
    // A plain function pointer, so a lambda in the table cannot capture anything: what a routine
    // needs comes from the session or is fixed in its entry.
    WorkTable (*run)(Session& session);
};

/// The rows with their computed columns, as a printout reads them.
WorkTable whole_rows(const Report& report) {
    std::vector<Column> columns = report.rows.structure().columns();
    for (const ComputedColumn& computed : report.computed) columns.push_back(computed.column);
    WorkTable whole(report.rows.name(), columns);
    whole.rows.reserve(report.rows.size());
    for (int line = 0; line < report.rows.size(); ++line) {
        Row& copy = whole.append_copy(report.rows.rows[line]);
        for (const ComputedColumn& computed : report.computed) copy.set(computed.column.name, computed.value(line));
    }
    return whole;
}

/// The pages of a printout as the preview lays them out: the first at once, then, unless only that is wanted, the
/// rest; and the milliseconds from the command to its first page.
WorkTable pages_of(Session& session, const std::function<Report()>& make, bool whole = true) {
    // Started before the desktop and the report are made, so ms holds the building of the report
    // as well as the layout of its first page.
    QElapsedTimer clock;
    clock.start();
    const Desktop desktop(session);
    const Printout printout = desktop.lay_out(make());
    printout.first_page();
    // Read before page_count() is asked for, so that the later pages do not enter the time.
    const qint64 ms = clock.elapsed();
    WorkTable pages("PAGES", {TextField("layout", 20), WholeField("ms", 9), WholeField("pages", 9)});
    // With whole false the 1 is a constant, not a count: a report of 12 pages also shows 1, and
    // its page_count() is not called.
    pages.append({{"layout", printout.layout_name()}, {"ms", ms}, {"pages", whole ? printout.page_count() : 1}});
    return pages;
}

// The maker and the flag are template arguments rather than parameters, so that each use is an
// ordinary function of a session, which the run pointer of Routine can hold.
template <Report (*make)(Session&), bool whole>
WorkTable laid_out(Session& session) {
    return pages_of(
        session, [&] { return make(session); }, whole);
}

// The makers from here to subsidised_orders take nothing but the session, as laid_out requires of
// its template argument, and fix the other arguments of their reports themselves.
Report act_in_full(Session& s) {
    return act(s, {}, {DateRange::year(s.nyear)}, "ACT");
}
Report act_by_farm(Session& s) {
    return act(s, {}, {DateRange::year(s.nyear)}, "ACT_RP");
}
Report act_by_month(Session& s) {
    return act_s(s, {}, {DateRange::year(s.nyear)});
}
Report act_by_kind(Session& s) {
    return act_p(s, {}, {DateRange::year(s.nyear)}, {}).act;
}
Report orders_by_farm(Session& s) {
    return sper_zv(s, {.period = {DateRange::year(s.nyear)}});
}
Report orders_by_bull(Session& s) {
    return *sper_zvb(s, {.period = {DateRange::year(s.nyear)}});
}
Report subsidised_orders(Session& s) {
    return sper_zvd(s, {.period = {DateRange::year(s.nyear)}});
}

/// Prints the last order with the lines of its paper, once ORD has been read.
WorkTable last_order_printed(Session& session) {
    Tables& tables = session.tables;
    // Taken outside the lambda, so the reading of ORD stays out of the measured time, while
    // orders_printed_with and order_report run inside it and count.
    const Row last = tables[ORD].last();
    return pages_of(session, [&] { return order_report(tables, orders_printed_with(tables, last), false, 1); });
}

/// Writes the certificates of ОРСЕК's last bull, heifer and cow.
WorkTable last_certificates(Session& session) {
    const Orsek orsek(session.tables, session.settings.ppath_ors);
    WorkTable written("SVD", {TextField("path", 80)});
    for (const AnimalKind kind : {AnimalKind::bull, AnimalKind::heifer, AnimalKind::cow}) {
        const AnimalKey animal = AnimalKey::of(orsek[animal_table(kind)].last());
        written.append({{"path", kt_x(session, {kind, animal.name, animal.ind_n, session.settings.text("psvd_t2")})}});
    }
    return written;
}

// Names are compared without regard to case and the first match wins, so two entries must not
// differ by case alone. An entry that returns WorkTable() prints nothing; sper_zv, sper_zvb,
// sper_zvd and z_vetm still build their reports and then drop them.
constexpr Routine routines[] = {
    {"kt", [](Session& session) { return kt(session, {}).entries; }},
    {"ktb", [](Session& session) { return ktb(session, {}).entries; }},
    {"kt_x", last_certificates},
    {"arch",
     [](Session& session) {
         require_archive(session, {.lmess = true});
         return WorkTable();
     }},
    {"cdx",
     [](Session& session) {
         require_reindex(session);
         return WorkTable();
     }},
    {"zakl",
     [](Session& session) {
         zakl(session);
         return WorkTable();
     }},
    {"imp_2_ftp",
     [](Session& session) {
         imp_2_ftp(session);
         return WorkTable();
     }},
    {"vikor", [](Session& session) { return vikor(session.tables, DateRange::year(session.nyear)); }},
    {"doz_new", [](Session& session) { return doz_new(session.tables).bankn; }},
    {"obm", [](Session& session) { return obm(session); }},
    {"jh", [](Session& s) { return jh(s).first.rows; }},
    {"dot_gd", [](Session& s) { return dot_gd(s, {.period = DateRange::year(s.nyear), .llvd = false}).portion; }},
    {"dot_gmo", [](Session& s) { return dot_gmo(s, {.period = DateRange::year(s.nyear), .llvd = false}).rows; }},
    {"sper_por", [](Session& s) { return sper_por(s.tables, DateRange::year(s.nyear)).table(); }},
    {"dod_inf", [](Session& s) { return dod_inf(s).rows; }},
    {"dot_pss", [](Session& s) { return compensated_heads(s, HeadList::by_bull, "").rows; }},
    {"archived_dose_portion",
     [](Session& s) {
         // The latest portion not yet compensated, else the latest compensated.
         const Portions portions(s, per_dose);
         std::vector<Row> lines = portions.waiting();
         if (lines.empty()) lines = portions.compensated();
         // front() needs a line, so the empty case is taken first: with no portion of either kind
         // the result has no columns and nothing is printed.
         return lines.empty() ? WorkTable() : archived_dose_portion(s, lines.front(), false).rows;
     }},
    {"dot_mps", [](Session& s) { return dot_mps(s, {.period = DateRange::year(s.nyear), .llvd = false}).portion; }},
    {"vet_new",
     [](Session& session) {
         vet_new(session.tables);
         return WorkTable();
     }},
    {"vet_ob", [](Session& session) { return vet_ob(session.tables, DateRange::year(session.nyear)); }},
    {"tso_y", [](Session& session) { return tso_y(session.tables, {}, DateRange::year(session.nyear).to).lines; }},
    {"who", [](Session& s) { return who(s, {.period = {DateRange::year(s.nyear)}}, Debtors::all_farms).rows; }},
    {"whoiswho", [](Session& s) { return whoiswho(s, {.period = {DateRange::year(s.nyear)}}).rows; }},
    {"act_p", [](Session& s) { return whole_rows(act_p(s, {}, {DateRange::year(s.nyear)}, {}).act); }},
    {"ord", last_order_printed},
    {"ord_no",
     [](Session& session) {
         WorkTable counts("LISTS", {TextField("caption", 40), WholeField("rows", 9)});
         // ord_no hands over its lists through this callback. Only the caption and the size are
         // kept, so a list of 7 rows becomes one row with its caption and 7.
         ord_no(session, [&](const QString& caption, const WorkTable& rows, const Heads&) {
             counts.append({{"caption", caption}, {"rows", static_cast<int>(rows.size())}});
         });
         return counts;
     }},
    {"p_zero",
     [](Session& session) {
         renew_missing_tax_invoices(session.tables);
         return WorkTable();
     }},
    // The acts of the whole tree for the working year, laid out as the preview does: the first page, and all.
    {"act_first_page", laid_out<act_in_full, false>},
    {"act_pages", laid_out<act_in_full, true>},
    {"act_rp_first_page", laid_out<act_by_farm, false>},
    {"act_rp_pages", laid_out<act_by_farm, true>},
    {"act_s_first_page", laid_out<act_by_month, false>},
    {"act_s_pages", laid_out<act_by_month, true>},
    {"act_p_first_page", laid_out<act_by_kind, false>},
    {"act_p_pages", laid_out<act_by_kind, true>},
    {"sper_zv", [](Session& s) { return orders_by_farm(s), WorkTable(); }},
    {"sper_zv_first_page", laid_out<orders_by_farm, false>},
    {"sper_zv_pages", laid_out<orders_by_farm, true>},
    {"sper_zvb", [](Session& s) { return orders_by_bull(s), WorkTable(); }},
    {"sper_zvb_first_page", laid_out<orders_by_bull, false>},
    {"sper_zvb_pages", laid_out<orders_by_bull, true>},
    {"sper_zvd", [](Session& s) { return subsidised_orders(s), WorkTable(); }},
    {"sper_zvd_first_page", laid_out<subsidised_orders, false>},
    {"sper_zvd_pages", laid_out<subsidised_orders, true>},
    {"z_vetx", [](Session& s) { return vet_sales_report(s, z_vetx, DateRange::year(s.nyear), {}).rows; }},
    {"z_vetm", [](Session& s) { return vet_sales_report(s, z_vetm, DateRange::year(s.nyear), {}), WorkTable(); }},
    {"z_vetr", [](Session& s) { return vet_sales_report(s, z_vetr, DateRange::year(s.nyear), {}).rows; }},
    {"vv_sper", [](Session& s) { return vv_sper(s, {.period = vib_dt_period(DateRange::year(s.nyear))}).rows; }},
    {"vv_sperg", [](Session& s) { return vv_sperg(s, {.period = vib_dt_period(DateRange::year(s.nyear))}).rows; }},
};

const Routine& routine_named(const QString& name) {
    QStringList names;
    for (const Routine& routine : routines) {
        if (name.compare(routine.name, Qt::CaseInsensitive) == 0) return routine;
        names << routine.name;
    }
    throw Error("The routines are: " + names.join(", "));
}

}  // namespace

void run_restore(const QStringList& arguments) {
    OpenedInstallation installation(arguments[0]);
    Session& session = installation.session;
    const QString archive = session.host.windows_path(QDir(arguments[1]).absolutePath());
    // The current data is archived before vidnovl replaces it; if that throws, vidnovl is not
    // reached. The Hold has a name so that it lasts until the function returns: an unnamed
    // temporary would be destroyed at the end of this statement, before the restore.
    const Hold still = require_safety_archive(session, archive);
    vidnovl(session, archive);
}

void run_call(const QStringList& arguments) {
    // Looked up before the installation is opened, so that a misspelt name fails at once with the
    // list of names.
    const Routine& routine = routine_named(arguments[1]);
    OpenedInstallation installation(arguments[0]);
    const WorkTable result = routine.run(installation.session);
    // No columns means no result table. A table with columns but no rows is still dumped, as its
    // line of column names.
    if (!result.structure().columns().empty()) dump(result);
}

}  // namespace kriostor
