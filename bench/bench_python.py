"""Per call cost of the Python module's words() for 36 nines (goal: at most
2 µs), as a str, an int, with options and as a Decimal, beside an empty
Python call for scale. The best of seven runs of timeit, per call.

    python3 bench/bench_python.py      (with the module on PYTHONPATH;
                                        scripts/bench-python.sh builds it)
"""
import timeit
from decimal import Decimal

import sebutangka

NINES = "9" * 36

# name: (statement, the names it uses)
CASES = {
    "empty Python call": ("f(x)", {"f": lambda x: x, "x": NINES}),
    "words(str of 36 nines)": ("words(x)", {"words": sebutangka.words, "x": NINES}),
    "words(int of 36 nines)": ("words(x)", {"words": sebutangka.words, "x": int(NINES)}),
    "words(str, rupiah=True, case='upper')": (
        "words(x, rupiah=True, case='upper')", {"words": sebutangka.words, "x": NINES}),
    "words(Decimal of 36 nines)": ("words(x)", {"words": sebutangka.words, "x": Decimal(NINES)}),
    "nominal(int of 36 nines)": ("nominal(x)", {"nominal": sebutangka.nominal, "x": int(NINES)}),
    "recordings(str of 36 nines)": (
        "recordings(x)", {"recordings": sebutangka.recordings, "x": NINES}),
}


def per_call_us(statement, names, number=100_000):
    """The best of seven runs of `number` calls, in microseconds per call."""
    runs = timeit.repeat(statement, globals=names, number=number, repeat=7)
    return min(runs) / number * 1e6


def main():
    print(f"sebutangka {sebutangka.__version__}, per call (best of 7 x 100000):")
    for name, (statement, names) in CASES.items():
        print(f"  {name:40s} {per_call_us(statement, names):6.2f} µs")


if __name__ == "__main__":
    main()
