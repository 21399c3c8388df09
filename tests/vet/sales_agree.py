"""On the sample, the vet sales by points and months, by districts, and the products sent by districts and by farms give
every point, farm and district the total of the vet invoices it got, to the kopeck.

Those totals are worked out here from the tables, by dbfread. Usage: sales_agree.py KRIOSTOR_DEV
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
        wrong = {key: (found[key], wanted[key]) for key in {*found, *wanted} if found[key] != wanted[key]}
        assert not wrong, f"{name}: {len(wrong)} of {len(wanted)} differ: (found, expected) {wrong}"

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
    sent = result_of("vv_sperg")
    expect("vv_sperg", summed(sent, lambda row: int(row["gosp"]), "vsum"), by_farm)
    for row in sent:
        assert money(row["azot"]) + money(row["invet"]) == money(row["vsum"]), row


with tempfile.TemporaryDirectory() as folder:
    main(sys.argv[1], folder)
