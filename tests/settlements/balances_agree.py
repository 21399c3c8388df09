"""On the sample, the turnover sheet, the debtor list and the act give every farm the balance that its documents give.

That balance is worked out here from the tables, by dbfread. Usage: balances_agree.py KRIOSTOR_DEV
"""
import sys
import tempfile
from collections import Counter
from pathlib import Path

sys.dont_write_bytecode = True  # nothing is written into the sources
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from sample_witness import Sample, expect, money  # noqa: E402


def main(tool, drives):
    sample = Sample(tool, drives)
    run, rows, result_of = sample.run, sample.rows, sample.result_of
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
        found = Counter({int(row["gosp"]): money(row["ost1"]) for row in result_of(routine)})
        expect(routine, found, ordinary, "farm")
    entries = result_of("act_p")
    act = Counter({int(row["gosp"]): money(row["ost"]) for row in entries})
    for row in entries:
        act[int(row["gosp"])] += money(row["dt"]) - money(row["kt"])
    expect("act_p", act, with_doubtful, "farm")


with tempfile.TemporaryDirectory() as folder:
    main(sys.argv[1], folder)
