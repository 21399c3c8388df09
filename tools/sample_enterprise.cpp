/*
 * Describes the enterprise itself: its settings, bank accounts, commission members, kinds of goods
 * and services, and a second holding. It fills in rows that the new installation already has and
 * appends the rest. Later steps build on it: the enterprise's own farm takes its name from SNAME,
 * and companies and bull prices refer to the holding.
 */
#include "sample.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

void fill_settings(Sample& sample) {
    // Changes the row that already has this key and adds none, so a key must exist in OD.
    const auto set = [&](const char* key, const QString& value) {
        sample.change.update(sample.change[OD].find(OD.zn, key), {{OD.value, value}});
    };
    set("NGOSP", "Приватне акціонерне товариство \"Придніпровське племпідприємство\"");
    set("SNAME", "ПрАТ \"Придніпровське ПП\"");
    set("ADDR", "18000, м. Черкаси, вул. Лугова, 14");
    set("TEL", "(0472) 00-41-27");
    set("IDK", "30415926");
    set("DPA", "304159223015");
    set("SVID", "100271828");
    set("MIN", "Міністерство аграрної політики та продовольства України");
    set("CN_C", "1:10");
    set("FORMA_VL", "0010");
    // The rates go both into the open session, which later steps share, and into the table. The
    // table's text is made from the session's values, so the two agree.
    Settings& settings = sample.session.settings;
    settings.ppr_pdv = 20;
    settings.ppr_trans = 5;
    set("PR_PDV", settings.ppr_pdv.to_text());
    set("PR_TRANS", settings.ppr_trans.to_text());
    for (const char* post : {"NCHEFF", "GLBUH", "GLTEHNOL", "TEHNOL", "KRS", "LAB", "BUH", "GLECON"}) {
        set(post, sample.random.short_name());
    }
}

void open_bank_accounts(Sample& sample) {
    for (const char* bank : {"АТ \"Аграрний кредит\"", "АТ \"Дніпровський банк\""}) {
        const QString mfo = "3" + sample.random.digits(5);
        // The bank's code is part of each account number, and every call draws new final digits,
        // so the two accounts of a bank are separate draws.
        const auto account = [&] { return QString("UA21" + mfo + "000002600" + sample.random.digits(10)); };
        sample.append_coded(
            BANKM, BANKM.bankm,
            {{BANKM.bankname, bank}, {BANKM.mfo, mfo}, {BANKM.rrax, account()}, {BANKM.drax, account()}});
    }
    sample.change.update(sample.change[RFX].first(), {{RFX.bankm, sample.change[BANKM].first()[BANKM.bankm]}});
}

void staff_commissions(Sample& sample) {
    for (const auto& commission : {ACT_BRAK, ACT_BRA, ACT_INV, ACT_VIB, ACT_VBB}) {
        // Only the names are replaced; the number of members is that of the rows already present.
        for (const Row& member : sample.change[commission].rows()) {
            sample.change.update(member, {{commission.name, sample.random.short_name()}});
        }
    }
}

}  // namespace

void sample_enterprise(Sample& sample) {
    fill_settings(sample);
    open_bank_accounts(sample);
    staff_commissions(sample);
    for (const char* kind : {"Зерно", "Пальне", "Послуги"}) sample.append_coded(NP, NP.np, {{NP.npname, kind}});
    sample.append_coded(PR, PR.pr, {{PR.prname, "Дослідження сперми"}, {PR.sh, "23"}, {PR.sht, "проба"}});
    sample.append_coded(PR, PR.pr, {{PR.prname, "Навчання техніків"}, {PR.sh, "23"}, {PR.sht, "особа"}});
    // The code 2 is written out again in describe_company and add_prices, so all three must change
    // together.
    sample.change.append(HOLD, {{HOLD.hold, 2},
                                {HOLD.holdname, "Агрохолдинг \"Молочний край\""},
                                {HOLD.comments, "Знижка за річним договором"}});
}

}  // namespace kriostor
