"""Eight processes save orders into one installation while four of them are killed, over several rounds.

The tables are then read by dbfread, which shares no code with the program. Usage: eight_writers.py KRIOSTOR_DEV
"""
import random
import subprocess
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

from dbfread import DBF

ROUNDS, WRITERS, KILLED, ORDERS_EACH = 4, 8, 4, 25


def run_round(tool, drives):
    """Gives the numbers that were reported as saved."""
    def start(count):
        return subprocess.Popen([tool, "load", drives, str(count)], stdout=subprocess.PIPE, text=True)

    victims = [start(100_000) for _ in range(KILLED)]
    survivors = [start(ORDERS_EACH) for _ in range(WRITERS - KILLED)]
    printed = []
    try:
        for victim in victims:
            # Its first number shows that it is past its start and among its commits.
            printed.append(victim.stdout.readline())
            time.sleep(random.uniform(0, 0.05))
            victim.kill()
    finally:
        for victim in victims:
            victim.kill()
    for writer in victims + survivors:
        printed += writer.stdout.readlines()
        writer.wait()
    assert all(writer.returncode == 0 for writer in survivors), "a writer failed"
    assert all(writer.returncode == -9 for writer in victims), "a writer ended before it was killed"
    return [int(line) for line in printed]


def main(tool, drives):
    def rows(table):
        return list(DBF(Path(drives, "D", "QX", "DATA", table + ".DBF")))

    subprocess.run([tool, "sample", drives, "0.02"], check=True, stdout=subprocess.DEVNULL)
    known = len(rows("ORD"))
    printed = [number for _ in range(ROUNDS) for number in run_round(tool, drives)]
    # Opening the installation rolls back what the last victim left half done.
    subprocess.run([tool, "load", drives, "0"], check=True)

    orders = rows("ORD")
    saved = {int(order["NORD"]) for order in orders[known:]}
    assert len(set(printed)) == len(printed), "a number was printed twice"
    assert set(printed) <= saved, f"lost orders: {set(printed) - saved}"
    assert len(saved) - len(printed) <= ROUNDS * KILLED, "orders that nobody saved"
    assert len({(order["DAT"].year, int(order["NORD"])) for order in orders}) == len(orders), "a number is held twice"

    difference = Counter()
    for row in rows("BANK"):
        difference[row["BULL"], row["FAS"]] += (row["OSTDOZ"] or 0) - (row["DOZ"] or 0)
    for table, sign in ("SPER", 1), ("POST", 1), ("ORD", -1), ("BRAK", -1):
        for row in rows(table):
            difference[row["BULL"], row["FAS"]] += sign * (row["DOZ"] or 0)
    assert not any(difference.values()), "the stock disagrees with the documents"
    print(f"{len(printed)} orders printed, {len(saved)} saved, {ROUNDS * KILLED} writers killed")


with tempfile.TemporaryDirectory() as folder:
    main(sys.argv[1], folder)
