"""The Calc extension's goal: a sheet of 100,000 TERBILANG cells over 15-digit
numbers recalculates in at most 3x the time of the same sheet with Calc's own
=TEXT(A1;"#.##0"). Both sheets in one headless office, recalculated in turn;
prints the median of each and their ratio.

    SEBUTANGKA_OXT=build/calc/sebutangka.oxt python3 bench/calc_bench.py [ROWS] [ROUNDS]
"""

import os
import random
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "calc"))
from office import Office  # noqa: E402  (imports uno, which makes com.sun.star importable)
from com.sun.star.sheet.FillDirection import TO_BOTTOM  # noqa: E402

ROWS = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5

# The office runs with an English (en-US) locale, where "#.##0" is written
# "#,##0": thousands grouped, no decimals.
SHEETS = {
    "TEXT": '=TEXT(A%d;"#,##0")',
    "TERBILANG": "=TERBILANG(A%d)",
}


def filled_document(office, numbers, formula):
    document = office.new_document()
    sheet = document.Sheets.getByIndex(0)
    last = len(numbers)
    sheet.getCellRangeByName("A1:A%d" % last).setDataArray(tuple((n,) for n in numbers))
    # One formula filled down, as a user fills a column (setting 100,000
    # formulas one by one through the API takes many minutes).
    sheet.getCellRangeByName("B1").setFormula(formula % 1)
    sheet.getCellRangeByName("B1:B%d" % last).fillAuto(TO_BOTTOM, 1)
    return document, sheet


def main():
    rng = random.Random(15)
    numbers = [float(rng.randint(10 ** 14, 10 ** 15 - 1)) for _ in range(ROWS)]
    with Office(extension=os.environ["SEBUTANGKA_OXT"]) as office:
        documents = {name: filled_document(office, numbers, formula)
                     for name, formula in SHEETS.items()}
        times = {name: [] for name in SHEETS}
        for _ in range(ROUNDS):
            for name, (document, _) in documents.items():
                start = time.perf_counter()
                document.calculateAll()
                times[name].append(time.perf_counter() - start)
        sample = {name: sheet.getCellRangeByName("B%d" % ROWS).getString()
                  for name, (_, sheet) in documents.items()}
        for document, _ in documents.values():
            document.close(True)
    print("rows %d, rounds %d, numbers of 15 digits, the last %d" % (ROWS, ROUNDS, numbers[-1]))
    for name in SHEETS:
        print("%-10s median %.3f s  (min %.3f, max %.3f)  last = %s" % (
            name, statistics.median(times[name]), min(times[name]), max(times[name]),
            sample[name]))
    ratio = statistics.median(times["TERBILANG"]) / statistics.median(times["TEXT"])
    print("TERBILANG / TEXT = %.2f (goal: at most 3)" % ratio)


if __name__ == "__main__":
    main()
