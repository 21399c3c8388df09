"""What the witnesses of the sample share: the developer run, its tables read by dbfread, and the comparison of sums."""
import subprocess
from decimal import Decimal
from pathlib import Path

from dbfread import DBF


def money(value):
    return Decimal(str(value or 0))


class Sample:
    def __init__(self, tool, drives):
        self.tool, self.drives = tool, drives

    def run(self, *arguments):
        return subprocess.run([self.tool, *arguments], check=True, stdout=subprocess.PIPE, text=True).stdout

    def rows(self, table):
        return DBF(Path(self.drives, "D", "QX", "DATA", table + ".DBF"))

    def result_of(self, routine):
        """The rows of a routine's result table, by lower-case column name."""
        head, *lines = (line.split("\t") for line in self.run("call", self.drives, routine).splitlines())
        return [dict(zip(map(str.lower, head), line)) for line in lines]


def expect(name, found, wanted, what="key"):
    wrong = {key: (found[key], wanted[key]) for key in {*found, *wanted} if found[key] != wanted[key]}
    assert not wrong, f"{name}: {len(wrong)} of {len(wanted)} differ: {what}: (found, expected) {wrong}"
