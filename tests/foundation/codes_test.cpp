/*
 * Checks how free codes and record numbers are given out, and how a code in use is guarded from
 * deletion. The searches for a free code differ in whether deleted rows count and whether codes
 * are compared as text or as numbers. Record numbers come from a counter shared by the PCs.
 */
#include "foundation/delete_guard.h"
#include "foundation/free_codes.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/trips_tables.h"
#include "support/session/installation.h"

namespace kriostor {
namespace {

using Codes = Installation;

TEST_F(Codes, DeletedRowsKeepTheirCodes) {
    for (const char* code : {"   1", "   2", "0003", "   5"}) add(OBL, {{OBL.obl, code}});
    tables.remove(tables[OBL].at(2));

    // As text, 0003 is not the same as 3 with spaces, so 3 is free here. Compared as numbers it is
    // taken, and the next search gives 4. The search among live rows gives back the deleted 2.
    EXPECT_EQ(ins_ch(tables[OBL], OBL.obl), "   3");
    EXPECT_EQ(ins_chn(tables[OBL], OBL.obl), "   4");
    EXPECT_EQ(ins_ch_p00(tables[OBL], OBL.obl), "0004");
    EXPECT_EQ(ins_chn_live(tables[OBL], OBL.obl), "   2");
    EXPECT_EQ(ins_n(tables[PRV], PRV.prv, 3), 6);
    EXPECT_EQ(ins_n(tables[PEOP], PEOP.peop, 10), 11);
}

TEST_F(Codes, AFullWidthIsAnError) {
    Transaction change(tables);
    for (int code = 1; code <= 98; ++code) change.append(LUX_PIC, {{LUX_PIC.lux, QString::number(code)}});
    EXPECT_EQ(ins_chn(change[LUX_PIC], LUX_PIC.lux), "99");
    // The field is two characters wide, so 99 is the last code that fits. The transaction is not
    // committed, but the search sees its rows.
    change.append(LUX_PIC, {{LUX_PIC.lux, "99"}});
    EXPECT_THROW(ins_chn(change[LUX_PIC], LUX_PIC.lux), Error);
}

TEST_F(Codes, OnlyTheLastCountedNumberComesBack) {
    // Without its counter row no number can be returned, and counting goes on from 4.
    tables.remove(tables[NREC].find(NREC.fname, "POS"));
    EXPECT_FALSE(nrecb(tables, POS, 3));
    EXPECT_EQ(nrec(tables, POS), 4);

    Tables other_pc(tree.host);
    EXPECT_EQ(nrec(other_pc, POS), 5);
    // 5 has been given out since, so 4 is no longer the last and would be lost if the counter went
    // back.
    EXPECT_FALSE(nrecb(tables, POS, 4));
    EXPECT_TRUE(nrecb(other_pc, POS, 5));
    EXPECT_EQ(nrec(tables, POS), 5);
}

TEST_F(Codes, TheGuardNamesEveryTableThatUsesTheCode) {
    Transaction change(tables);
    for (int i = 0; i < 21; ++i) change.append(NADP, {{NADP.np, "  1"}});
    for (int i = 0; i < 12; ++i) change.append(NADPBB, {{NADP.np, "  1"}});
    // A use in a deleted row must not hold the code.
    change.remove(change.append(NADP, {{NADP.np, "  2"}}));
    change.commit();

    EXPECT_TRUE(ctd(session, NP.np, "  2"));
    // With the extra 1 the same code passes without a message; the list of messages below holds
    // just the one from the next call.
    EXPECT_TRUE(ctd(session, NP.np, "  1", 1));
    EXPECT_FALSE(ctd(session, NP.np, "  1"));
    // The noun follows the number: 21 takes the singular, 12 the plural.
    EXPECT_EQ(dialogs.told(), QStringList{"Неможливо вилучити запис, оскільки він задіяний в програмі!\n"
                                          "          а саме:\n\n"
                                          "          \"NADP\" - Надходження - 21 запис,\n"
                                          "          \"NADPBB\" - Погашення безнадійних боргів - 12 записів"});
}

}  // namespace
}  // namespace kriostor
