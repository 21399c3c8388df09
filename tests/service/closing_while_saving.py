"""Three processes save orders while a fourth closes the year; in some rounds the closing is killed on its way.

Afterwards every order reported as saved lies in the folder of its date's year, no number is held twice within a year,
each folder's stock agrees with its documents, and every writer that stopped early said why. The tables are read by
dbfread, which shares no code with the program. Usage: closing_while_saving.py KRIOSTOR_DEV [ROUNDS] [SCALE]
"""
import random
import shutil
import subprocess
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

from dbfread import DBF

YEAR, WRITERS, ORDERS_EACH = 2026, 3, 300


def rows(folder, table):
    path = folder / f"{table}.DBF"
    return list(DBF(path)) if path.exists() else []


def check_stock(folder):
    difference = Counter()
    for row in rows(folder, "BANK"):
        difference[row["BULL"], row["FAS"]] += (row["OSTDOZ"] or 0) - (row["DOZ"] or 0)
    for table, sign in ("SPER", 1), ("POST", 1), ("ORD", -1), ("BRAK", -1):
        for row in rows(folder, table):
            difference[row["BULL"], row["FAS"]] += sign * (row["DOZ"] or 0)
    wrong = {key: value for key, value in difference.items() if value}
    assert not wrong, f"{folder.name}: the stock disagrees with the documents: {wrong}"


def check_folders(root, printed):
    """Whether the year is closed. Asserts what must hold either way."""
    closed = root / f"DATA{YEAR % 100:02d}"
    closed_orders, working = rows(closed, "ORD"), rows(root / "DATA", "ORD")
    is_closed = bool(closed_orders)
    for orders in closed_orders, working:
        numbers = Counter((order["DAT"].year, int(order["NORD"])) for order in orders)
        assert all(count == 1 for count in numbers.values()), \
            f"numbers held twice: {[key for key, count in numbers.items() if count > 1]}"
    if is_closed:
        assert not any(order["DAT"].year == YEAR for order in working), "orders of the closed year in the working year"
    holding = closed_orders if is_closed else working
    lost = set(printed) - {int(order["NORD"]) for order in holding if order["DAT"].year == YEAR}
    assert not lost, f"orders reported as saved are missing: {sorted(lost)[:10]}"
    for folder in root / "DATA", closed:
        if folder.exists():
            check_stock(folder)
    return is_closed


def run_round(tool, drives, kill_closing):
    root = Path(drives, "D", "QX")
    writers = [subprocess.Popen([tool, "load", drives, str(ORDERS_EACH)], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True) for _ in range(WRITERS)]
    time.sleep(random.uniform(0.1, 0.9))
    closing = subprocess.Popen([tool, "call", drives, "zakl"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
    if kill_closing:
        time.sleep(random.uniform(0, 1))
        closing.kill()
    closing_said = closing.communicate()[1]
    assert closing.returncode in (0, -9), f"the closing failed: {closing_said}"
    printed, refusals = [], []
    for writer in writers:
        out, err = writer.communicate()
        printed += [int(line) for line in out.split()]
        if writer.returncode != 0:
            assert "рік" in err, f"a writer stopped without saying that the year was closed: {err!r}"
            refusals.append(err.strip())
    assert len(set(printed)) == len(printed), "a number was reported twice"
    # Opening the installation finishes or rolls back what a killed closing left.
    subprocess.run([tool, "load", drives, "0"], check=True, stdout=subprocess.DEVNULL)
    is_closed = check_folders(root, printed)
    if closing.returncode == 0:
        assert is_closed, "the closing reported success and closed nothing"
    if not is_closed:
        # What the killed closing left does not keep the year from being closed.
        subprocess.run([tool, "call", drives, "zakl"], check=True, stdout=subprocess.DEVNULL)
        assert check_folders(root, printed), "the second closing closed nothing"
    return len(printed), refusals, is_closed


def main(tool, rounds, scale, drives):
    subprocess.run([tool, "sample", drives, scale, str(YEAR)], check=True, stdout=subprocess.DEVNULL)
    pristine = Path(drives + ".pristine")
    shutil.copytree(drives, pristine, symlinks=True)
    for round_number in range(rounds):
        shutil.rmtree(drives)
        shutil.copytree(pristine, drives, symlinks=True)
        killed = round_number % 2 == 1
        saved, refusals, closed = run_round(tool, drives, killed)
        print(f"round {round_number + 1}: closing {'killed' if killed else 'run'}, {saved} orders saved, "
              f"{len(refusals)} writers refused, year {'closed' if closed else 'closed again after the kill'}")
        for refusal in sorted(set(refusals)):
            print("   ", refusal.replace("\n", " / "))
    shutil.rmtree(pristine)


with tempfile.TemporaryDirectory() as folder:
    arguments = sys.argv[1:] + ["2", "0.02"][len(sys.argv) - 2:]
    main(arguments[0], int(arguments[1]), arguments[2], str(Path(folder, "drives")))
