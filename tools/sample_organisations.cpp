/*
 * Makes the regions and districts, 1500 farms and 3000 points, and then turns one of the farms
 * into the enterprise's own. Farms need the codes of districts, and points need those of farms, so
 * the tables are filled in that order. The two foreign exporters are the last farms added, a place
 * by which sample_bulls finds them. The enterprise's farm is renamed at the end, when it already
 * has a point to refer to.
 */
#include "platform/text/strings.h"
#include "sample.h"
#include "schema/directories_tables.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

// Includes the exporters, so add_farms is asked for 1498.
constexpr int farm_count = 1500;
// Has to exceed farm_count, since the first 1500 points go one to each farm and only the rest are
// shared out.
constexpr int point_count = 3000;

// The districts are split at single spaces, so a district's name may contain a hyphen but no
// space.
struct Region {
    const char* name;
    const char* districts;
    bool in_service_zone = false;
};

// The enterprise's own region stands eleventh: reports know it by the code 11.
constexpr Region regions[] = {
    {"Вінницька", "Вінницький Гайсинський Жмеринський Тульчинський Хмільницький"},
    {"Волинська", "Володимирський Ковельський Луцький"},
    {"Дніпропетровська", "Дніпровський Криворізький Нікопольський Павлоградський"},
    {"Житомирська", "Бердичівський Житомирський Звягельський Коростенський"},
    {"Івано-Франківська", "Калуський Коломийський Косівський"},
    {"Київська", "Білоцерківський Бориспільський Броварський Обухівський Фастівський", true},
    {"Кіровоградська", "Голованівський Кропивницький Новоукраїнський Олександрійський", true},
    {"Полтавська", "Кременчуцький Лубенський Миргородський Полтавський", true},
    {"Сумська", "Конотопський Охтирський Роменський Сумський"},
    {"Хмельницька", "Кам'янець-Подільський Хмельницький Шепетівський"},
    {"Черкаська", "Звенигородський Золотоніський Уманський Черкаський", true},
    {"Чернігівська", "Ніжинський Прилуцький Чернігівський"},
};

struct Exporter {
    const char* country;
    const char* region;
    const char* town;
    const char* name;
};

// The order matters: sample_bulls takes the last farm but one as the German exporter and the last
// as the Canadian.
constexpr Exporter exporters[] = {{"Німеччина", "Нижня Саксонія", "Ферден", "Nordrind Genetik GmbH"},
                                  {"Канада", "Онтаріо", "Гвелф", "Maple Sires Inc."}};

/// The districts' codes; those of the service zone several times over, so that most farms lie there.
QStringList add_regions(Sample& sample) {
    QStringList districts;
    for (const Region& region : regions) {
        const Row obl = sample.append_coded(
            OBL, OBL.obl, {{OBL.oblname, region.name}, {OBL.country, "   1"}, {OBL.zo, region.in_service_zone}});
        for (const QString& name : QString(region.districts).split(' ')) {
            const Row rai = sample.append_coded(RAI, RAI.rai, {{RAI.rainame, name}, {RAI.obl, obl[OBL.obl]}});
            // The 17 districts of the service zone enter four times and the other 29 once, so 68
            // of 97 entries, about 70 percent, lie in the zone.
            districts += QStringList(region.in_service_zone ? 4 : 1, rai[RAI.rai]);
        }
    }
    return districts;
}

// A technician is kept as a farm under a personal name. No cows are set, so add_points gives such
// a farm one point, named after its village, and no more.
void describe_technician(Random& random, Row& farm) {
    farm.set(GOSP.gospname, random.full_name()).set(GOSP.pp, 1).set(GOSP.tabn, random.digits(4));
    farm.set(GOSP.podatok, random.one_of({0, 0, 1})).set(GOSP.pens, 1).set(GOSP.soc, 1).set(GOSP.zayn, 1);
}

void describe_company(Random& random, Row& farm) {
    const QString form = random.one_of({"ТОВ", "СТОВ", "ПСП", "ФГ", "ПП", "СВК", "ПрАТ", "ДП ДГ"});
    const QString name =
        random.one_of({"Агросвіт", "Берегиня", "Веселка", "Відродження",  "Воля",    "Джерело",  "Діброва", "Дніпро",
                       "Добробут", "Довіра",   "Дружба",  "Єдність",      "Житниця", "Злагода",  "Зоря",    "Іскра",
                       "Калина",   "Колос",    "Лан",     "Лани України", "Маяк",    "Мрія",     "Надія",   "Нива",
                       "Обрій",    "Перемога", "Поділля", "Полісся",      "Прогрес", "Промінь",  "Родина",  "Рось",
                       "Світанок", "Славутич", "Степ",    "Троянда",      "Урожай",  "Хлібороб", "Ятрань"});
    // Repeating the empty ending makes it likelier: three of the seven entries leave the name
    // plain.
    const QString sname = name + random.one_of({"", "", "", "-Агро", " Плюс", "-Молоко", "-2000"});
    farm.set(GOSP.gospname, QString("%1 \"%2\"").arg(form, sname)).set(GOSP.sname, sname);
    farm.set(GOSP.zkpo, random.digits(8)).set(GOSP.pod_nom, random.digits(12)).set(GOSP.svid, random.digits(9));
    farm.set(GOSP.raicentr, random.chance(4)).set(GOSP.nakl_pkt, random.chance(10)).set(GOSP.plem, random.chance(2));
    // The other companies keep holding 1, which add_farms set before the call.
    if (random.chance(10)) farm.set(GOSP.hold, 2);
    // The flag and the code are set together, so a farm without the flag has no code from here.
    if (random.chance(60)) farm.set(GOSP.l1c, true).set(GOSP.gosp1c, "000" + random.digits(6));
    if (random.chance(12)) {
        const bool plant = random.chance(40);
        // One of the two breeding flags is set, never both, and the text below follows the same
        // choice.
        farm.set(GOSP.pg, true).set(plant ? GOSP.plem_z : GOSP.plem_r, true);
        farm.set(GOSP.sts, plant ? "племінний завод" : "племінний репродуктор");
    }

    // Drawn as one date and then split, so that day, month and year always form a real date.
    const QDate born = random.day_in(1955, 1990);
    farm.set(GOSP.kerivn, random.full_name()).set(GOSP.dd, born.day()).set(GOSP.mm, born.month());
    farm.set(GOSP.yyyy, born.year());

    // From 40 to 900 cows in tens, never 0, so each company has a herd and can receive further
    // points. The division drops the remainder: 250 cows give 83 in tels.
    const int cows = random.between(4, 90) * 10;
    farm.set(GOSP.cows, cows).set(GOSP.tels, cows / 3);
    for (const auto& quarter : {GOSP.sp_kv1, GOSP.sp_kv2, GOSP.sp_kv3, GOSP.sp_kv4}) farm.set(quarter, cows);
}

void add_farms(Sample& sample, const QStringList& districts, int count) {
    Random& random = sample.random;
    // The latest company that is not a branch. Technicians and branches leave it unchanged, so the
    // branch with code 31 belongs to the company with code 30.
    Row head;
    for (int code = 1; code <= count; ++code) {
        Row farm = sample.change[GOSP].new_row({{GOSP.gosp, right_aligned(code, GOSP.gosp.width)},
                                                {GOSP.rai, random.one_of(districts)},
                                                {GOSP.hold, 1},
                                                {GOSP.village, "с. " + random.village()},
                                                {GOSP.adr, random.street_address()},
                                                {GOSP.ind, random.digits(5)},
                                                {GOSP.tel, random.telephone()}});
        // The first test wins for a code divisible by both, such as 341, which becomes a
        // technician. Codes 1 to 10 are companies, so a head exists before the first branch needs
        // one.
        if (code % 11 == 0) {
            describe_technician(random, farm);
        } else if (code % 31 == 0) {
            describe_company(random, farm);
            // Has to follow describe_company, which writes a name and perhaps a holding of its
            // own. The branch keeps its own herd and short name but takes the holding of its head.
            farm.set(GOSP.gospname, QString("Філія %1, %2").arg(head[GOSP.gospname], farm[GOSP.village]));
            farm.set(GOSP.filiya, true).set(GOSP.gosp1, head[GOSP.gosp]).set(GOSP.hold, head[GOSP.hold]);
        } else {
            describe_company(random, farm);
            head = farm;
        }
        sample.change.save(farm);
    }
}

void name_own_farm(Sample& sample) {
    // The farm with this code must be among those already made. Fields not listed below, such as
    // its herd and address, stay as they were drawn.
    const QString gosp = sample.session.settings.pcogosp;
    const QString name = sample.change[OD].find(OD.zn, "SNAME")[OD.value];
    const Row farm = sample.change.update(sample.change[GOSP].find(GOSP.gosp, gosp),
                                          {{GOSP.gospname, name},
                                           {GOSP.sname, name},
                                           {GOSP.plem, true},
                                           {GOSP.rai, sample.change[RAI].find(RAI.rainame, "Черкаський")[RAI.rai]}});
    sample.change.update(sample.change[PGOSP].first(), {{PGOSP.pgosp, gosp}});
    sample.change.update(sample.change[CORGPX].first(),
                         {{CORGPX.rai, farm[GOSP.rai]},
                          {CORGPX.gosp, gosp},
                          {CORGPX.pkt, sample.change[PKT].find(PKT.gosp, gosp)[PKT.pkt]}});
}

// Builds the chain from country to region to district to farm, each row carrying the code of the
// one before. No cows are set, so the exporter's only point is a warehouse.
void add_exporter(Sample& sample, const Exporter& exporter) {
    const Row country =
        sample.append_coded(COUNTRY, COUNTRY.country, {{COUNTRY.countrynam, exporter.country}, {COUNTRY.kdc, 1}});
    const Row obl =
        sample.append_coded(OBL, OBL.obl, {{OBL.oblname, exporter.region}, {OBL.country, country[COUNTRY.country]}});
    const Row rai = sample.append_coded(RAI, RAI.rai, {{RAI.rainame, exporter.town}, {RAI.obl, obl[OBL.obl]}});
    sample.append_coded(GOSP, GOSP.gosp,
                        {{GOSP.gospname, exporter.name}, {GOSP.rai, rai[RAI.rai]}, {GOSP.hold, 1}, {GOSP.plem, true}});
}

bool has_herd(const Row& farm) {
    return farm[GOSP.cows] > 0;
}

/// Every farm gets a first point under its own code; the rest go to farms with herds.
void add_points(Sample& sample) {
    std::vector<Row> farms = sample.change[GOSP].rows();
    for (const Row& farm : farms) {
        // A farm without a herd still needs a point, because a bull's origin is recorded as one.
        const QString name = has_herd(farm) ? "Ферма № 1" : farm[GOSP.pp] == 1 ? farm[GOSP.village] : "Склад";
        sample.append_coded(PKT, PKT.pkt, {{PKT.pktname, name}, {PKT.gosp, farm[GOSP.gosp]}});
    }
    // Only after the first loop, which has to reach the farms without herds too.
    std::erase_if(farms, std::not_fn(has_herd));
    QHash<QString, int> further;
    for (int point = farm_count; point < point_count; ++point) {
        const QString gosp = sample.random.one_of(farms)[GOSP.gosp];
        // The count starts at 0 for a new farm and is raised before 1 is added, so its first
        // further point is № 2, after the № 1 given above.
        const QString name = QString("Ферма № %1, %2").arg(++further[gosp] + 1).arg(sample.random.village());
        sample.append_coded(PKT, PKT.pkt, {{PKT.pktname, name}, {PKT.gosp, gosp}});
    }
}

}  // namespace

void sample_organisations(Sample& sample) {
    add_farms(sample, add_regions(sample), farm_count - static_cast<int>(std::size(exporters)));
    for (const Exporter& exporter : exporters) add_exporter(sample, exporter);
    add_points(sample);
    name_own_farm(sample);
}

}  // namespace kriostor
