/*
 * Draws made-up numbers, dates, names and addresses from one seeded Mersenne Twister. The draws go
 * through between(), directly or by way of chance() and one_of(), so they share one sequence:
 * adding, removing or reordering a draw changes the values that come after it.
 */
#include "sample_random.h"

namespace kriostor {
namespace {

// Only surnames that men and women bear alike.
constexpr const char* surnames[] = {
    "Бондаренко", "Бойко",     "Василенко", "Гаврилюк",   "Гнатюк",    "Гончар",    "Ґудзь",     "Данилюк",
    "Демченко",   "Євтушенко", "Жук",       "Захарченко", "Іваненко",  "Іщук",      "Їжак",      "Карпенко",
    "Коваленко",  "Ковальчук", "Козак",     "Кравець",    "Кравченко", "Кузьменко", "Левченко",  "Лисенко",
    "Литвин",     "Марченко",  "Мельник",   "Мороз",      "Назаренко", "Олійник",   "Павленко",  "Петренко",
    "Поліщук",    "Приходько", "Романюк",   "Руденко",    "Савченко",  "Сидоренко", "Тимошенко", "Ткаченко",
    "Ткачук",     "Федоренко", "Харченко",  "Швець",      "Шевчук",    "Юрченко",   "Яковенко"};
constexpr const char* men[] = {"Андрій", "Богдан", "Василь", "Віктор", "Володимир", "Григорій",
                               "Дмитро", "Євген",  "Іван",   "Микола", "Михайло",   "Олександр",
                               "Павло",  "Петро",  "Сергій", "Тарас",  "Юрій"};
constexpr const char* women[] = {"Валентина", "Галина", "Ганна",  "Ірина", "Катерина", "Людмила",
                                 "Марія",     "Надія",  "Оксана", "Олена", "Світлана", "Тетяна"};
// Stems for patronymics, not names as written: Дмитр, Павл and Петр lack their last letter so that
// full_name() can append the ending directly.
constexpr const char* fathers[] = {"Андрій", "Богдан",    "Василь", "Віктор", "Володимир", "Дмитр",  "Іван",
                                   "Максим", "Олександр", "Павл",   "Петр",   "Сергій",    "Степан", "Федор"};

}  // namespace

// The characters are copied as unsigned because the signedness of char varies by platform, and a
// seed with non-ASCII letters would otherwise give another sequence there.
Random::Random(std::string_view seed) {
    const std::vector<unsigned char> bytes(seed.begin(), seed.end());
    std::seed_seq sequence(bytes.begin(), bytes.end());
    engine_.seed(sequence);
}

// Needs lowest <= highest. between(5, 5) returns 5 but still takes a draw.
int Random::between(int lowest, int highest) {
    return lowest + static_cast<int>(engine_() % static_cast<unsigned>(highest - lowest + 1));
}

// Returns at least one digit, even for a count of 0.
QString Random::digits(int count) {
    QString text = QString::number(between(1, 9));
    while (text.size() < count) text += QString::number(between(0, 9));
    return text;
}

QDate Random::day_in(int first_year, int last_year) {
    const QDate first(first_year, 1, 1);
    // Day 0 is 1 January of the first year, so day_in(2023, 2023) adds 0 to 364 days.
    return first.addDays(between(0, static_cast<int>(first.daysTo(QDate(last_year, 12, 31)))));
}

QString Random::full_name() {
    // Each draw has its own statement: C++ does not fix the order in which the operands of + are
    // evaluated, and another order would give another name.
    const bool man = chance(70);
    const QString surname = one_of(surnames);
    const QString name = man ? one_of(men) : one_of(women);
    const QString patronymic = QString(one_of(fathers)) + (man ? "ович" : "івна");
    // Андрій + івна gives "Андрійівна", which this turns into "Андріївна".
    return QString(surname + " " + name + " " + patronymic).replace("йівна", "ївна");
}

QString Random::short_name() {
    // Relies on full_name() giving three words, so no entry of the name lists may contain a space.
    const QStringList words = full_name().split(' ');
    return QString("%1 %2.%3.").arg(words[0], words[1].left(1), words[2].left(1));
}

QString Random::village() {
    return one_of({"Березівка",  "Білозір'я", "Вербівка",   "Вишневе",     "Вільшанка", "Гайове",
                   "Грушівка",   "Дібрівка",  "Дубіївка",   "Зелений Гай", "Іванівка",  "Калинівка",
                   "Кам'янка",   "Квітневе",  "Липове",     "Лозуватка",   "Лугове",    "Михайлівка",
                   "Новоселиця", "Озерне",    "Олексіївка", "Піщане",      "Привільне", "Соснівка",
                   "Степове",    "Тарасівка", "Тернівка",   "Хмільна",     "Яблунівка", "Ясенове"});
}

QString Random::street_address() {
    const QString street = one_of({"Шевченка", "Центральна", "Миру", "Садова", "Польова", "Шкільна", "Незалежності",
                                   "Лесі Українки", "Молодіжна", "Соборна"});
    return QString("вул. %1, %2").arg(street).arg(between(1, 120));
}

QString Random::telephone() {
    const QString network = one_of({"050", "063", "067", "097"});
    // The later position goes first, so that 3 still counts digits: 1234567 becomes 12345-67, then
    // 123-45-67.
    return QString("(%1) %2").arg(network, digits(7).insert(5, '-').insert(3, '-'));
}

}  // namespace kriostor
