/*
 * Writes a demand letter for each account whose closing balance is above zero. `demand_letters`
 * copies the farm's place into the letter, has `name_unpaid_deliveries` word the deliveries behind
 * the debt, and adds the bank details from the farm's last invoice or from the defaults. The
 * accounts must carry their entries, or no delivery is named.
 */
#include "settlements/demand_letters.h"

#include "schema/sales_tables.h"

namespace kriostor {
namespace {

struct LtFields {
    TextField gosp = GOSP.gosp;
    MemoField txt1{"txt1"};        ///< the unpaid deliveries of semen
    MemoField txt2{"txt2"};        ///< of vet goods
    MemoField txt_all{"txt_all"};  ///< both, as the end of the demand's sentence
    MemoField txt_s{"txt_s"};      ///< the words that lead to `txt1`
    MemoField txt_v{"txt_v"};      ///< to `txt2`
    TextField gospname = GOSP.gospname;
    TextField countrynam = COUNTRY.countrynam;
    TextField oblname = OBL.oblname;
    TextField rainame = RAI.rainame;
    NumberField suma{"suma", 17, 2};  ///< the debt
    MemoField bank_rf{"bank_rf"};     ///< where to pay
};
constexpr Declared<LtFields> LT{"LT", Home::nowhere};

// Takes the debt to lie in the newest deliveries and walks back until it is covered. For a debt of
// 500 with deliveries of 300 in May, 400 in April and 100 in March, it names May and April, the
// latter with its full 400.
void name_unpaid_deliveries(const Account& account, Row& letter) {
    std::vector<Entry> deliveries = account.entries;
    std::erase_if(deliveries, [](const Entry& e) { return e.source != Source::ord && e.source != Source::naklv; });
    std::ranges::stable_sort(deliveries, [](const Entry& a, const Entry& b) {
        return a.dat != b.dat ? a.dat > b.dat : a.source < b.source;
    });
    QStringList semen, vet_goods;
    Decimal uncovered = account.ost1();
    for (const Entry& entry : deliveries) {
        // If the deliveries run out first, all of them are named and the rest of the debt goes
        // without a date.
        if (uncovered <= 0) break;
        (entry.source == Source::ord ? semen : vet_goods)
            << entry.dat.toString("dd.MM.yyyy") + " - " + entry.amount.to_text(2) + " грн.";
        uncovered -= entry.amount;
    }

    QString sentence;
    if (!semen.empty()) {
        letter.set(LT.txt1, semen.join("; ")).set(LT.txt_s, "за відвантажену спермопродукцію - ");
        sentence += " за відвантажену спермопродукцію (" + letter[LT.txt1] + ")";
    }
    if (!vet_goods.empty()) {
        letter.set(LT.txt2, vet_goods.join("; "));
        // The wording depends on whether semen was named first, so that the two parts read as one
        // sentence.
        letter.set(LT.txt_v,
                   semen.empty() ? "за відвантажені ветеринарні препарати - " : " та ветеринарні препарати - ");
        sentence += (semen.empty() ? " за відвантажені ветеринарні препарати (" : " та ветеринарні препарати (") +
                    letter[LT.txt2] + ")";
    }
    letter.set(LT.txt_all, sentence + " перерахувати за наступними реквізитами:");
}

QString bank_line(const Settings& settings, const Row& bank) {
    if (!bank) return {};
    return "Р/р " + bank[BANKM.rrax] + " в " + bank[BANKM.bankname] + " МФО " + bank[BANKM.mfo] + "  ЗКПО " +
           settings.pidk + "\nІнд. податковий код.   " + settings.pdpa + "  " +
           (settings.psvid.isEmpty() ? "" : "Свідоцтво №" + settings.psvid);
}

/// By the farm's code.
QHash<QString, Row> last_invoices(Tables& tables) {
    QHash<QString, Row> last;
    if (!tables.exists(RFAKT)) return last;
    const Table points = tables[PKT];
    for (const Row& invoice : tables[RFAKT]) {
        // The first lookup of a farm creates an empty row, which the comparison below then
        // replaces.
        Row& latest = last[points.find(PKT.pkt, invoice[RFAKT.pkt])[PKT.gosp]];
        // Of two invoices with the same date, the one later in the table wins.
        if (invoice[RFAKT.dat] >= latest[RFAKT.dat]) latest = invoice;
    }
    return last;
}

}  // namespace

WorkTable demand_letters(Session& session, const std::vector<Account>& accounts, bool default_bank) {
    Tables& tables = session.tables;
    const Table banks = tables[BANKM];
    const Row defaults = tables.exists(RFX) ? tables[RFX].first() : Row();
    // With `default_bank` the map stays empty, so each lookup below falls back to `defaults`.
    const QHash<QString, Row> invoices = default_bank ? QHash<QString, Row>() : last_invoices(tables);

    WorkTable letters(LT);
    for (const Account& account : accounts) {
        if (account.ost1() <= 0) continue;
        Row& letter = letters.append({{LT.suma, account.ost1()}});
        account.place.copy_to(letter);
        name_unpaid_deliveries(account, letter);
        // Reads the farm's code from the letter, so the place must have been copied into it
        // before.
        const QString bankm = invoices.value(letter[LT.gosp], defaults)[RFX.bankm];
        letter.set(LT.bank_rf, bank_line(session.settings, banks.find(BANKM.bankm, bankm)));
    }
    letters.sort({LT.countrynam, LT.oblname, LT.rainame, LT.gospname});
    return letters;
}

}  // namespace kriostor
