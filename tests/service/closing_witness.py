"""Closes the sample's year, with December's documents moved into the next January, and compares the books.

The balances are worked out here from tables read by dbfread, which shares no code with the program.
Usage: closing_witness.py KRIOSTOR_DEV [SCALE]
"""
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

from dbfread import DBF

DATED = ("ORD NAKLP SPER BRAK POVERN NADP POST P_NAKL NAKLV TALON SPIS NAKLS RFAKT NAKLPV NAKLUV SVID_P SVID_V "
         "NADPSB NADPBB").split()
DOCUMENTS = DATED + "TSO TSOD SPISD NAKLD NAKLPD NAKLUD RVKLAD".split()


def rows(folder, table):
    return list(DBF(folder / f"{table}.DBF", lowernames=True))


def rewrite(path, change):
    """Lets `change` alter each record, given as a dictionary of its fields' bytes."""
    table, data = DBF(path), bytearray(path.read_bytes())
    for number in range(table.header.numrecords):
        start = at = table.header.headerlen + number * table.header.recordlen + 1
        record = {}
        for field in table.fields:
            record[field.name.lower()] = bytes(data[at:at + field.length])
            at += field.length
        change(record)
        data[start:at] = b"".join(record.values())
    path.write_bytes(data)


def postpone_december(data, year):
    def document(record):
        record["dat"] = record["dat"].replace(b"%d12" % year, b"%d01" % (year + 1))

    def report(record):
        # November's is handed in late but stays booked in the old year.
        if int(record["zvmis"]) >= 11:
            record["kdat"] = b"%d0110" % (year + 1)
        if int(record["zvmis"]) == 12:
            record.update(zvmis=b" 1", year=b"%d" % (year + 1))

    for table in DATED:
        rewrite(data / f"{table}.DBF", document)
    rewrite(data / "TSO.DBF", report)


def talons(text):
    for item in filter(None, text.split(";")):
        ends = item.split("-")
        yield from range(int(ends[0]), int(ends[-1]) + 1)


def balances(data):
    """Each opening figure with every document of the folder applied to it, by kind and owner."""
    farms = {farm["gosp"]: farm for farm in rows(data, "GOSP")}
    farm_of = {point["pkt"]: point["gosp"] for point in rows(data, "PKT")}
    held = Counter()

    def owe(gosp, amount):
        if gosp:
            held["money", farms[gosp]["gosp1"] if farms[gosp]["filiya"] else gosp] += round(amount * 100)

    def hold_doses(gosp, granules, straws):
        held["granules", gosp] += granules
        held["straws", gosp] += straws

    for row in rows(data, "OB"):
        owe(row["gosp"], row["ost"])
    for table, sign in {"ORD": 1, "NAKLV": 1, "NAKLP": 1, "NADP": -1, "POST": -1, "NAKLPV": -1}.items():
        for row in rows(data, table):
            owe(farm_of.get(row["pkt"]), sign * row["sum"])
    for debts, repayments in ("OB_SB", "NADPSB"), ("OB_BB", "NADPBB"):
        for row in rows(data, debts):
            held[debts, row["gosp"]] += round(row["ost"] * 100)
        for row in rows(data, repayments):
            held[debts, farm_of[row["pkt"]]] -= round(row["sum"] * 100)
    for row in rows(data, "BANK"):
        held["doses", row["bull"], row["fas"]] += row["doz"]
    for row in rows(data, "MAT"):
        held["vet", row["mat"]] += row["kol"] or 0

    for row in rows(data, "OTSO"):
        hold_doses(row["gosp"], row["ost1"], row["ost3"])
    for row in rows(data, "ORD"):
        if farms[gosp := farm_of[row["pkt"]]]["pp"] == 1:
            hold_doses(gosp, *((row["doz"], 0) if row["fas"] == "   1" else (0, row["doz"])))
    for row in rows(data, "SPIS") + rows(data, "TSO"):
        hold_doses(row["gosp"], -(row["spis1"] or 0), -(row["spis3"] or 0))

    for row in rows(data, "OTSOD"):
        held["goods", row["gosp"], row["mat"]] += row["kol"]
    buyers = {invoice["naklv"]: farm_of[invoice["pkt"]] for invoice in rows(data, "NAKLV")}
    for row in rows(data, "NAKLD"):
        if farms[gosp := buyers[row["naklv"]]]["pp"] == 1:
            held["goods", gosp, row["mat"]] += row["kol"]
    reporters = {report["tso"]: report["gosp"] for report in rows(data, "TSO")}
    for row in rows(data, "TSOD"):
        if row["sp_vet"] == 2:
            held["goods", reporters[row["tso"]], row["mat"]] -= row["kol"]

    for table, sign in {"OTALON": 1, "TALON": 1, "TSO": -1}.items():
        for row in rows(data, table):
            for number in talons(row["talon"]):
                held["talon", row["gosp"], number] += sign
    return {key: figure for key, figure in held.items() if figure}


def documents(*folders):
    return Counter((table, *row.values()) for table in DOCUMENTS for folder in folders for row in rows(folder, table))


def main(tool, scale, drives):
    subprocess.run([tool, "sample", drives, scale], check=True, stdout=subprocess.DEVNULL)
    data = Path(drives, "D", "QX", "DATA")
    year = next(row["znach"] for row in rows(data, "GLOB") if row["kod"] == "year_vv")
    postpone_december(data, year)
    before, written = balances(data), documents(data)

    subprocess.run([tool, "call", drives, "zakl"], check=True)

    after = balances(data)
    kinds = Counter(key[0] for key in before)
    assert kinds.keys() >= {"money", "doses", "vet", "granules", "straws", "goods", "talon"}, kinds
    changed = [(key, before.get(key), after.get(key)) for key in before | after if before.get(key) != after.get(key)]
    assert not changed, changed[:20]
    assert documents(data, data.with_name(f"DATA{year % 100:02}")) == written, "a document is lost or doubled"
    assert {row["dat"].year for table in DATED for row in rows(data, table)} == {year + 1}
    assert {row["year"] for row in rows(data, "TSO")} == {year + 1}
    print(f"{written.total()} rows divided; balances kept: {dict(kinds)}")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder:
        main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "0.1", folder)
