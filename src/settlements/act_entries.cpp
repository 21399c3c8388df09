/*
 * Turns a ledger entry into the kind, number and text that an act shows for it. The style given at
 * construction chooses the numbering of kinds and the form of the text: by_month has a wording of
 * its own, the other two styles share one. Codes found in a document become names through two
 * directories, whose answers are kept in the object, so a code costs one search however many
 * documents carry it.
 */
#include "settlements/act_entries.h"

#include <QStringBuilder>

#include "platform/text/strings.h"
#include "schema/sales_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "settlements/debtor_lists.h"

namespace kriostor {
namespace {

// Gives exactly `width` characters, padded or cut: at width 4, "ab" gets two spaces and "abcdef"
// becomes "abcd". What follows it in a line therefore stays in its column.
QString fitted(const QString& text, int width) {
    return text.leftJustified(width, ' ', true);
}

/// Never cut: a customer must be able to find the document by it.
QString document_number(Source source, const Row& document) {
    // Five places are a minimum here: a number of seven characters stays whole and pushes the rest
    // of its line to the right.
    if (source == Source::ord) return document[ORD.nord].trimmed().rightJustified(5);
    return document[NADP.nom].trimmed().leftJustified(5);
}

QString report_month(const Row& report) {
    return date_text(QDate(report[TSO.year], report[TSO.zvmis], 1));
}

/// The doses times the order's own price make its amount before discount and VAT, so that the line adds up; the
/// debit beside it is the order's total.
QString order_text(const Row& order) {
    // Rounding comes after the multiplication: 100 doses at 12.346 give 1234.60, where a price
    // first rounded to 12.35 would give 1235.00. The price is printed with three decimals for the
    // same reason.
    const int doses = order[ORD.doz];
    const Decimal price = order[ORD.cena];
    return u" орд." % document_number(Source::ord, order) % u' ' % fitted(order[ORD.klich], 15) %
           right_aligned(doses, 6) % u" * " % price.to_text(3).rightJustified(7) % u" = " %
           comma_amount((doses * price).rounded(2), 12) % u" грн без ПДВ";
}

}  // namespace

ActWording::ActWording(Tables& tables, ActStyle style) : style_(style), np_(tables[NP]), pr_(tables[PR]) {}

int ActWording::number_of(const Entry& entry) {
    if (entry.source == Source::tso) return 0;
    const Row document = entry.document();
    return number_in(entry.source == Source::ord ? document[ORD.nord] : document[NADP.nom]);
}

EntryKind ActWording::kind_of(Source source) const {
    const auto kind = [](int kod, QString kodname) { return EntryKind{kod, std::move(kodname)}; };
    // A kod does not settle the caption: by month, 4 serves both payments and technicians' reports
    // under two captions, while 5 serves both kinds of purchase under one.
    if (style_ == ActStyle::by_month) {
        switch (source) {
            case Source::ord: return kind(1, QStringLiteral("Сперма"));
            case Source::naklv: return kind(2, QStringLiteral("Веттовари"));
            case Source::naklp: return kind(3, QStringLiteral("Продукцiя"));
            case Source::tso: return kind(4, QStringLiteral("ТШО-оплата"));
            case Source::post:
            case Source::naklpv: return kind(5, QStringLiteral("Купiвля"));
            default: return kind(4, QStringLiteral("Оплата"));
        }
    }
    switch (source) {
        case Source::ord: return kind(1, QStringLiteral("Сперма"));
        case Source::naklv: return kind(2, QStringLiteral("Веттовари"));
        case Source::naklp: return kind(3, QStringLiteral("Iнша продукцiя"));
        // In as_at this shares kod 4 with the receipts of the default branch; in by_kind it has 5
        // to itself and stands after them.
        case Source::post: return kind(style_ == ActStyle::as_at ? 4 : 5, QStringLiteral("Куплено сперми"));
        case Source::tso: return kind(6, QStringLiteral("ТШО - надходження коштів"));
        case Source::naklpv: return kind(7, QStringLiteral("Куплено веттоварів"));
        default: return kind(4, QStringLiteral("Отримано вiд господарства"));
    }
}

QString ActWording::text_of(const Entry& entry) const {
    return style_ == ActStyle::by_month ? by_month(entry).left(54) : by_kind(entry);
}

bool ActWording::knows(Source source, const Row& document) const {
    const bool is_receipt = source == Source::nadp || is_repayment(source);
    if (is_receipt && !payment(document).known) return false;
    return (!is_receipt && source != Source::naklp) || product_named(document[NADP.pr]).known;
}

const ActWording::Named& ActWording::named(const Table& directory, const TextField& key, const TextField& name,
                                           const QString& code, QHash<QString, Named>& known) const {
    // A code that the directory lacks is remembered too, so it is also searched for once. The
    // reference returned points into the hash, and a later insert into the same hash may move it:
    // use it at once.
    if (const auto found = known.constFind(code); found != known.cend()) return *found;
    const Row entry = directory.find(key, code);
    Named named{.known = bool(entry), .name = entry ? entry[name] : QString()};
    // For a missing code "17", `name` stays empty and `fitted` holds "17" with fifteen spaces, so
    // the line keeps its width and still shows the code.
    named.fitted = fitted(named.known ? named.name : code, 17);
    return *known.insert(code, std::move(named));
}

const ActWording::Named& ActWording::payment(const Row& receipt) const {
    return named(np_, NP.np, NP.npname, receipt[NADP.np], known_np_);
}

const ActWording::Named& ActWording::product_named(const QString& code) const {
    return named(pr_, PR.pr, PR.prname, code, known_pr_);
}

const QString& ActWording::product(const Row& document) const {
    return product_named(document[NADP.pr]).fitted;
}

QString ActWording::received_for(const Row& receipt) const {
    // Both references are alive together in this expression. They come from different hashes, so
    // the lookup of one cannot move the other.
    return payment(receipt).fitted % u" за: " % product(receipt);
}

QString ActWording::by_kind(const Entry& entry) const {
    const Row document = entry.document();
    const auto number_text = [&] { return document_number(entry.source, document); };
    const QString date = date_text(entry.dat).replace(u'/', u'.');
    const auto amount = [&] { return comma_amount(entry.amount, 12); };
    // The return type is needed: % yields a QStringBuilder that refers to its operands, and
    // without the conversion the lambda would return references to temporaries already gone.
    const auto number_and_amount = [&]() -> QString {
        return number_text() % u"     на суму  " % amount().rightJustified(13);
    };
    switch (entry.source) {
        case Source::ord: return date % order_text(document);
        case Source::naklv: return date % u" - накладна - " % number_and_amount();
        case Source::naklp: return date % u' ' % product(document) % number_and_amount();
        case Source::post:
            return date % u" - сперма " % fitted(document[POST.klich], 17) % u" N%: " %
                   document[POST.nom].leftJustified(POST.nom.width) % amount();
        case Source::tso: return report_month(document) % u" - ТШО " % QString(34, u' ') % amount();
        case Source::naklpv: return date % u" - веттовари  накладна № " % number_text() % u" - на суму: " % amount();
        default: return date % u" - " % received_for(document) % amount();
    }
}

QString ActWording::by_month(const Entry& entry) const {
    const Row document = entry.document();
    const auto number_text = [&] { return document_number(entry.source, document); };
    const QString date = date_text(entry.dat);
    switch (entry.source) {
        case Source::ord: return date % u" ордер N " % number_text();
        case Source::naklv: return date % u" накладна - " % number_text();
        // Takes `name`, neither padded nor cut to seventeen places; it is empty for an unknown
        // code.
        case Source::naklp: return date % u' ' % product_named(document[NAKLP.pr]).name % u' ' % number_text();
        case Source::tso: return report_month(document);
        case Source::post: return date % u" сперма " % fitted(document[POST.klich], 17) % u" N%" % document[POST.nom];
        case Source::naklpv: return date % u" веттовари накладна № " % number_text();
        default: return date % u' ' % received_for(document);
    }
}

}  // namespace kriostor
