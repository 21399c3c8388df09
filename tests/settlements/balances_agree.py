"""On the sample, the turnover sheet, the debtor list and the act give every farm the balance that its documents give.

That balance is worked out here from the tables, by dbfread. Usage: balances_agree.py KRIOSTOR_DEV
"""
import subprocess
import sys
import tempfile
from collections import Counter
from decimal import Decimal
from pathlib import Path

from dbfread import DBF


def money(value):
    return Decimal(str(value or 0))


def main(tool, drives):
    def run(*arguments):
        return subprocess.run([tool, *arguments], check=True, stdout=subprocess.PIPE, text=True).stdout

    def rows(table):
        return DBF(Path(drives, "D", "QX", "DATA", table + ".DBF"))

    def result_of(routine):
        head, *lines = (line.split("\t") for line in run("call", drives, routine).splitlines())
        return [dict(zip(map(str.lower, head), line)) for line in lines]

    def expect(name, found, wanted):
        wrong = {farm: (found[farm], wanted[farm]) for farm in {*found, *wanted} if found[farm] != wanted[farm]}
        assert not wrong, f"{name}: farm: (found, expected) {wrong}"

    run("sample", drives, "0.1")
    year = min(order["DAT"] for order in rows("ORD")).year
    head_of = {int(farm["GOSP"]): int(farm["GOSP1" if farm["FILIYA"] and farm["GOSP1"] else "GOSP"])
               for farm in rows("GOSP")}
    farm_of = {point["PKT"]: head_of[int(point["GOSP"])] for point in rows("PKT")}

    def balances(openings, debits, credits):
        sums = Counter()
        for row in (row for table in openings for row in rows(table)):
            sums[head_of[int(row["GOSP"])]] += money(row["OST"])
        for sign, tables in (1, debits), (-1, credits):
            for row in (row for table in tables for row in rows(table)):
                # The sample has a few orders of the next January.
                if row["DAT"].year == year:
                    sums[farm_of[row["PKT"]]] += sign * money(row["SUM"])
        return sums

    charges, payments = ["ORD", "NAKLV", "NAKLP"], ["NADP", "POST", "NAKLPV"]
    ordinary = balances(["OB"], charges, payments)
    with_doubtful = balances(["OB", "OB_SB", "OB_BB"], charges, payments + ["NADPSB", "NADPBB"])
    if any(path.name.upper() == "TSO_OB.TXT" for path in Path(drives, "D", "QX", "ROB").iterdir()):
        for report in rows("TSO"):
            brought = money(report["SUM1"]) + money(report["SUM2"]) - money(report["ZP"])
            for sums in ordinary, with_doubtful:
                sums[head_of[int(report["GOSP"])]] -= brought
    assert len(ordinary) > 100 and ordinary != with_doubtful, "the sample is too poor to show anything"
    assert any(farm != head for farm, head in head_of.items()), "the sample has no branches"

    for routine in "obm", "who":
        expect(routine, Counter({int(row["gosp"]): money(row["ost1"]) for row in result_of(routine)}), ordinary)
    entries = result_of("act_p")
    act = Counter({int(row["gosp"]): money(row["ost"]) for row in entries})
    for row in entries:
        act[int(row["gosp"])] += money(row["dt"]) - money(row["kt"])
    expect("act_p", act, with_doubtful)


with tempfile.TemporaryDirectory() as folder:
    main(sys.argv[1], folder)
