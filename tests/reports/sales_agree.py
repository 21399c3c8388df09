"""On the sample, the vet sales by points and months, by districts, and the products sent by districts and by farms give
every point, farm and district the total of the vet invoices it got, to the kopeck; and the orders of each farm's day,
which every semen report adds up, give the total of the semen invoices of that day.

Those totals are worked out here from the tables, by dbfread. Usage: sales_agree.py KRIOSTOR_DEV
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
    run("sample", drives, "0.05")
    year = min(order["DAT"] for order in rows("ORD")).year
    districts = {row["RAI"]: row["RAINAME"].strip() for row in rows("RAI")}
    farms = {row["GOSP"]: row for row in rows("GOSP")}
    points = {row["PKT"]: row for row in rows("PKT")}
    invoices = [row for row in rows("NAKLV") if row["DAT"].year == year]
    with_lines = {line["NAKLV"] for line in rows("NAKLD")}

    by_point, by_district, by_farm = Counter(), Counter(), Counter()
    for invoice in invoices:
        point = points[invoice["PKT"]]
        farm = farms[point["GOSP"]]
        district = districts[farm["RAI"]]
        total = money(invoice["SUM"])
        if invoice["NAKLV"] in with_lines:
            by_point[farm["GOSPNAME"].strip(), point["PKTNAME"].strip(), invoice["DAT"].month] += total
        by_district[district] += total
        by_farm[int(farm["GOSP"])] += total
    assert len(by_point) > 20 and any(money(i["TRANS"]) for i in invoices), "the sample is too poor to show anything"

    def summed(report, key, column="sum"):
        sums = Counter()
        for row in report:
            sums[key(row)] += money(row[column])
        return sums

    expect("z_vetx", summed(result_of("z_vetx"), lambda row: (row["gospname"], row["pktname"], int(row["mis"]))),
           by_point)
    expect("z_vetr", summed(result_of("z_vetr"), lambda row: row["rainame"]), by_district)
    sent = result_of("vv_sper")
    expect("vv_sper", summed(sent, lambda row: row["rainame"], "vsum"), by_district)
    for row in sent:
        assert sum(money(row[column]) for column in ("vet", "vtrans", "vpdv")) == money(row["vsum"]), row
    ordered, invoiced = Counter(), Counter()
    for table, sums in ("ORD", ordered), ("NAKLS", invoiced):
        for row in rows(table):
            sums[points[row["PKT"]]["GOSP"], row["DAT"]] += money(row["SUM"])
    assert any(money(row["ZNYZH"]) for row in rows("NAKLS")), "the sample has no discount"
    expect("orders against semen invoices", Counter({day: ordered[day] for day in invoiced}), invoiced)

    sent = result_of("vv_sperg")
    expect("vv_sperg", summed(sent, lambda row: int(row["gosp"]), "vsum"), by_farm)
    for row in sent:
        assert money(row["azot"]) + money(row["invet"]) == money(row["vsum"]), row


with tempfile.TemporaryDirectory() as folder:
    main(sys.argv[1], folder)
