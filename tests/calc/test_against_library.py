"""2,000 random numbers and amount texts through TERBILANG, TERBILANG.NOMINAL
and TERBILANG.MASALAH in Calc, against the `terbilang` tool run once over the
same inputs (TERBILANG_EXE names it): a text cell must read exactly as the tool
reads it, a number cell as the tool reads the number Calc writes (15
significant digits, at most 20 decimals). Calc hands the functions a number
as it writes it in the office's locale, so a text that is exactly that
writing ("61.727" where decimals follow a point) is the number, as Calc's own
VALUE() takes it."""

import os
import random
import re
import subprocess
from decimal import ROUND_HALF_UP, Context, Decimal

from com.sun.star.sheet.FormulaResult import ERROR

CASES = 2000
SEED = int(os.environ.get("SEBUTANGKA_SEED", "20"))

VALUE = 519  # #VALUE!


def random_number(rng, rupiah):
    """A number of at most 15 significant digits (so a number cell holds it
    exactly as written), in rupiah of at most two decimals; and its text."""
    digits = rng.randint(1, 15)
    significant = rng.randint(0, 10 ** digits - 1)
    if rupiah:
        shift = rng.randint(0, min(2, digits))
    else:
        shift = rng.randint(-6, digits + 20)  # tiny fractions to 10^35
    value = Decimal(significant).scaleb(-shift)
    if rng.random() < 0.3:
        value = -value
    text = format(value.normalize(), "f") if value else "0"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return float(value), text.replace(".", ",")


def calc_writing(value):
    """The number text the tool reads for a number Calc writes: from 10^-14
    up, at most 20 decimals, rounded half away from zero; smaller, with an
    exponent and every digit. With a decimal comma."""
    rounded = Decimal(value)
    if rounded and rounded.adjusted() >= -14:
        rounded = rounded.quantize(Decimal(1).scaleb(-20), rounding=ROUND_HALF_UP,
                                   context=Context(prec=80))
    text = format(rounded.normalize(), "f") if rounded else "0"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text.replace(".", ",")


def number_written(text, separator):
    """The number a text is, when it is exactly how Calc writes one with this
    decimal separator ("61.727" with a point); None otherwise."""
    point = re.escape(separator)
    match = re.fullmatch(r"-?(0|[1-9][0-9]*)(%s[0-9]*[1-9])?" % point, text)
    if not match or len(text.replace("-", "").replace(separator, "").lstrip("0")) > 15:
        return None
    return Decimal(text.replace(separator, "."))


def random_amount(rng, rupiah):
    """An amount text as people write them, sometimes with a fault."""
    whole = str(rng.randint(0, 10 ** rng.randint(1, 36) - 1))
    separator = rng.choice(["", "", ".", " "])
    if separator and len(whole) > 3:
        head = len(whole) % 3 or 3
        whole = whole[:head] + "".join(
            separator + whole[i:i + 3] for i in range(head, len(whole), 3))
    text = rng.choice(["", "", "Rp", "Rp ", "Rp.", "rp"]) + whole
    if rng.random() < 0.3:
        text = rng.choice(["-", "\u2212"]) + text
    tail = rng.random()
    if tail < 0.4:
        text += "," + str(rng.randint(0, 10 ** rng.randint(1, 3 if rupiah else 12) - 1))
    elif tail < 0.5:
        text += ",-"
    if rng.random() < 0.2:
        where = rng.randint(0, len(text))
        text = text[:where] + rng.choice("x.,- 7") + text[where:]
    if rng.random() < 0.1:
        text = " " + text + "\t"
    return text


def tool_answers(tool, texts, rupiah):
    """(nominal, words, problem) of each text, the tool run once over all;
    None for the nominal and words of a text the tool refuses."""
    command = [tool, "--both"] + (["--rupiah"] if rupiah else [])
    run = subprocess.run(command, input="".join(t + "\n" for t in texts).encode(),
                         capture_output=True, timeout=120)
    lines = run.stdout.decode().split("\n")[:-1]
    assert len(lines) == len(texts)
    problems = {}
    for message in run.stderr.decode().splitlines():
        # "terbilang: baris N: problem"
        _, where, problem = message.split(": ", 2)
        problems[int(where.split()[1])] = problem
    answers = []
    for number, line in enumerate(lines, 1):
        if number in problems:
            assert line == ""
            answers.append((None, None, problems[number]))
        else:
            nominal, words = line.split("\t")
            answers.append((nominal, words, ""))
    return answers


def test_random_numbers_and_amounts_against_the_tool(office, document, sheet):
    separator = office.formula_shows('=0.5&""')[1]
    rng = random.Random(SEED)
    cases = []  # (cell value, rupiah, text the tool reads)
    for _ in range(CASES):
        rupiah = rng.random() < 0.5
        if rng.random() < 0.5:
            number, text = random_number(rng, rupiah)
            cases.append((number, rupiah, calc_writing(Decimal(text.replace(",", ".")))))
        else:
            text = random_amount(rng, rupiah)
            number = number_written(text, separator)
            if number is not None and rupiah:
                number = number.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
            cases.append((text, rupiah, text if number is None else calc_writing(number)))

    expected = [None] * CASES
    for rupiah in (False, True):
        rows = [i for i, case in enumerate(cases) if case[1] == rupiah]
        for i, answer in zip(rows, tool_answers(os.environ["TERBILANG_EXE"],
                                                [cases[i][2] for i in rows], rupiah)):
            expected[i] = answer

    last = CASES  # rows 1..CASES
    sheet.getCellRangeByName("A1:B%d" % last).setDataArray(
        tuple((value, 1.0 if rupiah else 0.0) for value, rupiah, _ in cases))
    sheet.getCellRangeByName("C1:E%d" % last).setFormulaArray(tuple(
        ("=TERBILANG(A%d;B%d)" % (r, r), "=TERBILANG.NOMINAL(A%d;B%d)" % (r, r),
         "=TERBILANG.MASALAH(A%d;B%d)" % (r, r)) for r in range(1, last + 1)))
    document.calculateAll()

    shown = [list(row) for row in sheet.getCellRangeByName("C1:E%d" % last).getDataArray()]
    errors = sheet.getCellRangeByName("C1:E%d" % last).queryFormulaCells(ERROR)
    for area in errors.getRangeAddresses():
        for row in range(area.StartRow, area.EndRow + 1):
            for column in range(area.StartColumn, area.EndColumn + 1):
                shown[row][column - 2] = sheet.getCellByPosition(column, row).getError()

    readable = 0
    mismatches = []
    for (value, rupiah, text), (nominal, words, problem), got in zip(cases, expected, shown):
        want = [words or VALUE, nominal or VALUE, problem]
        readable += words is not None
        if got != want:
            mismatches.append((value, rupiah, text, want, got))
    assert mismatches == [], "%d of %d differ (seed %d), first: %r" % (
        len(mismatches), CASES, SEED, mismatches[:3])
    # Both kinds of answer were exercised.
    assert CASES // 4 < readable < CASES
