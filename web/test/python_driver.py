"""The Python side of the differential test: reads the native driver's lines,
"OPTIONS<TAB>TEXT" or "N<TAB>WORDS", from standard input and writes the same
answers through the Python module sebutangka: "NOMINAL<TAB>WORDS<TAB>PROBLEM",
or "NUMBER<TAB>PROBLEM" with the number written back as the C library writes
it ("-1500,50"), or "OPTIONS REFUSED" for options it refuses. The options bits become the module's keyword options, so a
wrong mapping of either shows as a difference."""
import sys

import sebutangka

CASES = {0x0: "title", 0x4: "lower", 0x8: "upper", 0xC: "sentence"}
ORDINALS = {0x00: None, 0x10: "ke", 0x20: "pertama", 0x30: "short"}


def keywords_of(bits):
    return {"rupiah": bool(bits & 0x1), "standard": bool(bits & 0x2),
            "case": CASES[bits & 0xC], "ordinal": ORDINALS[bits & 0x30],
            "strict": bool(bits & 0x40)}


def answer_or_empty(function, text, options, reasons):
    """The answer, or "" with the AmountError's reason and position kept."""
    try:
        return function(text, **options)
    except sebutangka.AmountError as error:
        reasons.append(f"{error.reason} {error.position}")
        return ""


def number_text(words):
    """The number as the C library writes it: an int's digits, or a Decimal's
    with a comma and every decimal digit."""
    try:
        number = sebutangka.number(words)
    except sebutangka.AmountError as error:
        return f"\t{error}\t{error.reason} {error.position}"
    return ((str(number) if isinstance(number, int) else format(number, "f").replace(".", ","))
            + "\t\tnone 0")


def answer(line):
    field, _, text = line.partition("\t")
    if field == "N":
        return number_text(text)
    options = keywords_of(int(field))
    try:
        problem = sebutangka.problem(text, **options)
    except ValueError:  # options it refuses; an amount's problem is returned
        return "OPTIONS REFUSED"
    reasons = []
    nominal = answer_or_empty(sebutangka.nominal, text, options, reasons)
    words = answer_or_empty(sebutangka.words, text, options, reasons)
    return "\t".join((nominal, words, problem, reasons[0] if reasons else "none 0"))


def main():
    # Lines end at "\n" only: the texts may hold other line breaks (U+2028).
    lines = sys.stdin.buffer.read().decode("utf-8").split("\n")
    out = [answer(line) for line in lines[:-1]]
    sys.stdout.buffer.write("".join(line + "\n" for line in out).encode("utf-8"))


if __name__ == "__main__":
    main()
