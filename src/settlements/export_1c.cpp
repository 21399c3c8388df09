#include "settlements/export_1c.h"

#include <QDir>
#include <set>

#include "foundation/texts.h"
#include "platform/host/paths.h"
#include "platform/query/query.h"
#include "schema/directories_tables.h"
#include "schema/settlements_tables.h"

namespace kriostor {
namespace {

/// A line for each sold item. 1С reads the columns by these names.
struct LineFields {
    DateField dat{"dat"};
    TextField gospname = GOSP.gospname;
    TextField tovarname{"tovarname", 40};  ///< the good or the bull
    TextField mat{"mat", 4};               ///< blank for semen
    WholeField nakl{"nakl", 6};            ///< what the lines of one invoice share on a day
    TextField nom{"nom", 13};              ///< the invoice's number, or the bull's
    NumberField cou{"cou", 12, 0};         ///< quantity
    NumberField sum{"sum", 15, 2};         ///< without VAT
    TextField gosp = GOSP.gosp;
    WholeField kod{"kod", 1};  ///< 1 vet goods, 2 semen by farm, 3 semen by point
    TextField pkt = PKT.pkt;
    TextField tpnakl{"tpnakl", 39};  ///< the same in words
    TextField gosp1 = GOSP.gosp1;
    NumberField cina{"cina", 12, 3};  ///< price
    NumberField sum0{"sum0", 15, 2};
    NumberField pdv{"pdv", 12, 2};
    TextField tovar1c{"tovar1c", 11};
    TextField gosp1c = GOSP.gosp1c;
    TextField tn{"tn", 2};             ///< kind of document in 1С
    TextField sklad1c{"sklad1c", 20};  ///< warehouse in 1С
};
constexpr Declared<LineFields> NAKL_V{"NAKL_V", Home::nowhere};
constexpr TextField kd{"kd", 11};  ///< the invoice's number in 1С

// The VAT of a vet line is a fixed 20 %, whatever the setting says. A good that has left the directory has no code
// in 1С, so the user is told of its line.
constexpr const char* vet_lines = R"(
    SELECT NAKLV.dat, NAKLV.pkt, NAKLV.nom, gospname, GOSP.gosp, gosp1, gosp1c, matname AS tovarname, NAKLD.mat, tovar1c,
        val(NAKLV.naklv) AS nakl, NAKLD.kol AS cou, vsum AS sum, vsum AS sum0, cena AS cina, round(vsum * 0.2, 2) AS pdv,
        1 AS kod, 'Накладна на веттровари' AS tpnakl, 'НВ' AS tn, :svet1c AS sklad1c
    FROM NAKLV JOIN NAKLD ON NAKLD.naklv = NAKLV.naklv LEFT JOIN MAT ON MAT.mat = NAKLD.mat
        JOIN PKT ON PKT.pkt = NAKLV.pkt JOIN GOSP ON GOSP.gosp = PKT.gosp
    WHERE NAKLV.dat >= :from AND NAKLV.dat < :to AND NAKLD.kol <> 0 AND l1c)";

constexpr const char* semen_lines = R"(
    SELECT ORD.dat, ORD.pkt, BULL.nom, gospname, GOSP.gosp, gosp1, gosp1c, BULL.klich AS tovarname,
        iif(tovar1c = '', :bull1c, tovar1c) AS tovar1c,
        iif(nakl_pkt, 20000 + val(ORD.pkt), 10000 + val(GOSP.gosp)) AS nakl,
        ORD.doz AS cou, razom AS sum, razom AS sum0, ORD.cena AS cina, ORD.pdv, iif(nakl_pkt, 3, 2) AS kod,
        iif(nakl_pkt, 'Накладна на сперму на пункт', 'Накладна на сперму на господарству') AS tpnakl,
        'ОР' AS tn, :krs1c AS sklad1c
    FROM ORD JOIN BULL ON BULL.bull = ORD.bull JOIN PKT ON PKT.pkt = ORD.pkt JOIN GOSP ON GOSP.gosp = PKT.gosp
    WHERE ORD.dat >= :from AND ORD.dat < :to AND ORD.doz <> 0 AND l1c)";

/// Our own NAKLV would be replaced in a data folder, and hidden by one that lies earlier on the search path.
bool holds_own_tables(const Session& session, const QString& folder) {
    const Host& host = session.host;
    const QDir target(host.host_path(folder.isEmpty() ? host.root() : folder));
    QStringList own = host.folders_in(host.root(), "DATA*") << host.root() << "SOFT"
                                                            << "ALLDAT"
                                                            << "INCL";
    return host.exists(join_path(folder, "NAKLD.DBF")) ||
           std::ranges::any_of(own, [&](const QString& name) { return QDir(host.host_path(name)) == target; });
}

WorkTable lines_of(Session& session, DateRange period) {
    const Settings& settings = session.settings;
    const Hold still = session.tables.hold_still();
    WorkTable lines(NAKL_V);
    for (const char* sql : {vet_lines, semen_lines}) {
        Query query(session.tables, sql);
        query.bind("from", period.from).bind("to", period.to);
        query.bind("bull1c", settings.pbull1c).bind("krs1c", settings.pkrs1c).bind("svet1c", settings.psvet1c);
        for (const Row& line : query.run()) lines.append_copy(line);
    }
    lines.sort({NAKL_V.dat, NAKL_V.gosp, NAKL_V.nakl, NAKL_V.pkt});
    return lines;
}

WorkTable headers_of(const WorkTable& lines) {
    WorkTable headers("NAKLV", {NAKL_V.dat, NAKL_V.gospname, NAKL_V.gosp, NAKL_V.nakl, NAKL_V.gosp1c, NAKL_V.cou,
                                NAKL_V.sum, kd, NAKL_V.tn, NAKL_V.tpnakl, NAKL_V.sklad1c});
    const auto invoice = [](const Row& row) { return std::tuple(row[NAKL_V.dat], row[NAKL_V.gosp], row[NAKL_V.nakl]); };
    for (const Row& line : lines) {
        if (headers.empty() || invoice(headers.rows.back()) != invoice(line)) {
            headers.append_copy(line);
        } else {
            headers.rows.back().add(NAKL_V.cou, line[NAKL_V.cou]).add(NAKL_V.sum, line[NAKL_V.sum]);
        }
    }
    headers.sort({NAKL_V.dat, NAKL_V.gospname, NAKL_V.gosp, NAKL_V.nakl});
    return headers;
}

void number_headers(WorkTable& headers, const Row& def1c) {
    const int numbering = def1c[DEF1C.opt];
    if (numbering != letter_and_number && numbering != position) return;
    Decimal next = numbering == position ? 1 : def1c[DEF1C.nom];
    const QString letter = numbering == position ? "0" : def1c[DEF1C.prf];
    for (Row& header : headers) {
        const QString digits = p00(next, kd.width - 1);
        if (next < 0 || digits.size() >= kd.width) throw Error("Номер накладної не вміщується в десять цифр.");
        header.set(kd, letter + digits);
        next += 1;
    }
}

WorkTable missing_codes(const WorkTable& lines) {
    constexpr TextField infa{"infa", 100}, tabn{"tabn", 4}, comments{"comments", 27};
    constexpr WholeField com{"com", 1};
    WorkTable exp_err("EXP_ERR", {infa, tabn, GOSP.gosp1c, comments, com});
    const auto list = [&](const TextField& code_1c, const TextField& name, const TextField& code, const char* reason) {
        std::set<std::pair<Value, Value>> lacking;
        for (const Row& line : lines) {
            if (line[code_1c].isEmpty()) lacking.emplace(line[name], line[code]);
        }
        for (const auto& [its_name, its_code] : lacking) {
            exp_err.append({{infa, its_name}, {tabn, its_code}, {comments, reason}, {com, 1}});
        }
    };
    list(NAKL_V.gosp1c, NAKL_V.gospname, NAKL_V.gosp, "Немає коду контрагента");
    list(NAKL_V.tovar1c, NAKL_V.tovarname, NAKL_V.mat, "Немає коду номенклатури");
    return exp_err;
}

}  // namespace

Export1c export_to_1c(Session& session, DateRange period, const Row& def1c) {
    const QString& folder = session.settings.ppath1c;
    if (holds_own_tables(session, folder)) {
        throw Error(QString("Папка експорту \"%1\" містить таблиці програми. Вкажіть у даних підприємства іншу папку.")
                        .arg(folder));
    }
    WorkTable lines = lines_of(session, period);
    WorkTable headers = headers_of(lines);
    number_headers(headers, def1c);
    WorkTable exp_err = missing_codes(lines);

    // A header keeps its number and its whole amount even when some of its lines are left out.
    const auto lacks_farm = [](const Row& row) { return row[NAKL_V.gosp1c].isEmpty(); };
    std::erase_if(headers.rows, lacks_farm);
    std::erase_if(lines.rows, [&](const Row& line) { return lacks_farm(line) || line[NAKL_V.tovar1c].isEmpty(); });

    Transaction change(session.tables);
    for (const WorkTable* file : {&lines, &headers}) change.store(TableRef(join_path(folder, file->name())), *file);
    change.commit();
    return {headers.size(), std::move(exp_err)};
}

}  // namespace kriostor
