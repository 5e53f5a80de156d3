"""The Python module sebutangka: its answers, options, errors, exactness of
int and Decimal, words back to numbers, long texts and threads, against the
built extension."""
import concurrent.futures
import decimal
import itertools
import random
import re
from decimal import Decimal

import pytest

import sebutangka

NINES = "9" * 36
NINES_WORDS = " ".join(
    ["Sembilan Ratus Sembilan Puluh Sembilan " + scale for scale in (
        "Desiliun", "Noniliun", "Oktiliun", "Septiliun", "Sekstiliun", "Kuintiliun",
        "Kuadriliun", "Triliun", "Milyar", "Juta", "Ribu")]
    + ["Sembilan Ratus Sembilan Puluh Sembilan"])

# name: (function, amount, keyword options, answer)
ANSWERS = {
    "words of a grouped text": (sebutangka.words, "1.500", {}, "Seribu Lima Ratus"),
    "words in rupiah": (sebutangka.words, "Rp 1.500.000,50", {"rupiah": True},
                        "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"),
    "words of decimals": (sebutangka.words, "3,14", {}, "Tiga Koma Satu Empat"),
    "standard spelling": (sebutangka.words, "2.000.000.000", {"standard": True}, "Dua Miliar"),
    "usual spelling": (sebutangka.words, "2.000.000.000", {}, "Dua Milyar"),
    "lower case": (sebutangka.words, "1.500", {"case": "lower"}, "seribu lima ratus"),
    "upper case": (sebutangka.words, "1.500", {"case": "upper"}, "SERIBU LIMA RATUS"),
    "sentence case": (sebutangka.words, "1.500", {"case": "sentence"}, "Seribu lima ratus"),
    "title case": (sebutangka.words, "1.500", {"case": "title"}, "Seribu Lima Ratus"),
    "every option": (sebutangka.words, "2.000.000.000,5",
                     {"rupiah": True, "standard": True, "case": "upper"},
                     "DUA MILIAR RUPIAH LIMA PULUH SEN"),
    "words of an int": (sebutangka.words, 1500, {}, "Seribu Lima Ratus"),
    "words of a negative int": (sebutangka.words, -21, {}, "Minus Dua Puluh Satu"),
    "words of zero": (sebutangka.words, 0, {}, "Nol"),
    "words of 36 nines": (sebutangka.words, int(NINES), {}, NINES_WORDS),
    "words of minus 36 nines": (sebutangka.words, -int(NINES), {}, "Minus " + NINES_WORDS),
    "nominal of digits": (sebutangka.nominal, "001234567", {}, "1.234.567"),
    "nominal of an int": (sebutangka.nominal, 1234567, {}, "1.234.567"),
    "nominal in rupiah": (sebutangka.nominal, "Rp 1.500,5", {"rupiah": True}, "Rp1.500,50"),
    "nominal of a Decimal": (sebutangka.nominal, Decimal("-1500.50"), {}, "-1.500,50"),
    "problem of an amount": (sebutangka.problem, "1.500", {}, ""),
    "problem of a typo": (sebutangka.problem, "12x", {},
                          "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, "
                          "koma atau akhir"),
    "recordings": (sebutangka.recordings, "1.500", {}, ["SERIBU", "LIMA", "RATUS"]),
    "recordings in rupiah, any case": (sebutangka.recordings, "Rp 1.500,5",
                                       {"rupiah": True, "case": "lower"},
                                       ["SERIBU", "LIMA", "RATUS", "RUPIAH", "LIMA", "PULUH",
                                        "SEN"]),
    "ordinal ke": (sebutangka.words, 21, {"ordinal": "ke"}, "Kedua Puluh Satu"),
    "ordinal ke of one": (sebutangka.words, "1", {"ordinal": "ke"}, "Kesatu"),
    "ordinal pertama of one": (sebutangka.words, 1, {"ordinal": "pertama"}, "Pertama"),
    "ordinal pertama of eleven": (sebutangka.words, 11, {"ordinal": "pertama"}, "Kesebelas"),
    "ordinal short": (sebutangka.words, "1.000", {"ordinal": "short"}, "Ke-1.000"),
    "ordinal None": (sebutangka.words, 21, {"ordinal": None}, "Dua Puluh Satu"),
    "ordinal with the other options": (sebutangka.words, Decimal("2E9"),
                                       {"ordinal": "ke", "rupiah": False, "standard": True,
                                        "case": "sentence"}, "Kedua miliar"),
    "nominal of an ordinal": (sebutangka.nominal, "1500", {"ordinal": "ke"}, "1.500"),
    "case in capitals": (sebutangka.words, "1.500", {"case": "UPPER"}, "SERIBU LIMA RATUS"),
    "case in mixed letters": (sebutangka.words, "1.500", {"case": "Sentence"},
                              "Seribu lima ratus"),
    "an object with __index__": (sebutangka.words, type(
        "Index", (), {"__index__": lambda self: 1500})(), {}, "Seribu Lima Ratus"),
    "an __index__ beyond 64 bits": (sebutangka.nominal, type(
        "Index", (), {"__index__": lambda self: 10**30})(), {},
        "1.000.000.000.000.000.000.000.000.000.000"),
    "recordings of an ordinal are the number's": (sebutangka.recordings, 2, {"ordinal": "ke"},
                                                  ["DUA"]),
    "a comma and three decimals without strict": (sebutangka.words, "1,000", {},
                                                  "Satu Koma Nol Nol Nol"),
    "strict takes Indonesian groups": (sebutangka.words, "1.000", {"strict": True}, "Seribu"),
    "the problem strict sees": (sebutangka.problem, "1,000", {"strict": True},
                                "koma pada posisi 2 diikuti tepat tiga angka, mungkin pemisah "
                                "ribuan cara Inggris; dalam bahasa Indonesia ribuan dipisah titik "
                                "dan desimal dengan koma, misalnya 1.234.567,89"),
}


@pytest.mark.parametrize("function, amount, options, answer", ANSWERS.values(), ids=ANSWERS)
def test_answer(function, amount, options, answer):
    assert function(amount, **options) == answer


# name: (amount, the library's reason)
UNREADABLE = {
    "a letter": ("12x", "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, "
                        "koma atau akhir"),
    "a dot for decimals": ("1.5", "terputus pada posisi 4"),
    "empty": ("", ""),
    "37 digits": ("1" + "0" * 36, "lebih dari 36 angka"),
    "an int of 37 digits": (10**36, "lebih dari 36 angka"),
    "a negative int of 37 digits": (-(10**36), "lebih dari 36 angka"),
    "an int of thousands of digits": (-(10**5000), "lebih dari 36 angka"),
    "37 decimals": ("0," + "1" * 37, "lebih dari 36 angka desimal"),
    "a Decimal of 37 digits": (Decimal("1E+36"), "lebih dari 36 angka"),
    "a Decimal of a huge exponent": (Decimal("1E+999999999"), "lebih dari 36 angka"),
    "a Decimal of 37 decimals": (Decimal("1E-37"), "lebih dari 36 angka desimal"),
    "a Decimal of a tiny exponent": (Decimal("-1E-999999999"), "lebih dari 36 angka desimal"),
    "a character beyond ASCII": ("12€", "posisi 3 ('€', U+20AC)"),
}


@pytest.mark.parametrize("amount, reason", UNREADABLE.values(), ids=UNREADABLE)
@pytest.mark.parametrize("function", [sebutangka.words, sebutangka.nominal, sebutangka.recordings])
def test_unreadable_amount_raises_the_library_reason(function, amount, reason):
    with pytest.raises(ValueError) as raised:
        function(amount)
    assert reason in str(raised.value)
    assert str(raised.value) == sebutangka.problem(amount)


# name: (amount, ordinal, the library's reason)
NOT_ORDINALS = {
    "zero": (0, "ke", "bukan bilangan urutan pada posisi 1 ('0'), diharapkan bilangan bulat "
                      "mulai dari 1"),
    "negative": ("-5", "pertama", "pada posisi 1 ('-')"),
    "decimals": ("1,5", "short", "pada posisi 2 (',')"),
    "a Decimal with a zero decimal": (Decimal("1.0"), "ke", "pada posisi 2 (',')"),
}


@pytest.mark.parametrize("amount, ordinal, reason", NOT_ORDINALS.values(), ids=NOT_ORDINALS)
@pytest.mark.parametrize("function", [sebutangka.words, sebutangka.nominal, sebutangka.recordings])
def test_not_an_ordinal_raises_the_library_reason(function, amount, ordinal, reason):
    with pytest.raises(ValueError) as raised:
        function(amount, ordinal=ordinal)
    assert reason in str(raised.value)
    assert str(raised.value) == sebutangka.problem(amount, ordinal=ordinal)


# name: (call, exception, words in its message)
REFUSED = {
    "a float": (lambda: sebutangka.words(0.1), TypeError, "float is not exact"),
    "a list": (lambda: sebutangka.words([1]), TypeError, "not list"),
    "None": (lambda: sebutangka.words(None), TypeError, "not NoneType"),
    "bytes": (lambda: sebutangka.words(b"1.500"), TypeError, "not bytes"),
    "True": (lambda: sebutangka.words(True), TypeError, "bool"),
    "False": (lambda: sebutangka.nominal(False), TypeError, "bool"),
    "NaN": (lambda: sebutangka.words(Decimal("NaN")), ValueError, "not a number"),
    "Infinity": (lambda: sebutangka.words(Decimal("-Infinity")), ValueError, "not a number"),
    "sNaN": (lambda: sebutangka.words(Decimal("sNaN")), ValueError, "not a number"),
    "an unknown case": (lambda: sebutangka.words(1, case="shout"), ValueError, "'shout'"),
    "a case not a str": (lambda: sebutangka.words(1, case=1), TypeError, "case is one of"),
    "an unknown keyword": (lambda: sebutangka.words(1, rupia=True), TypeError, "'rupia'"),
    "options by position": (lambda: sebutangka.words(1, True), TypeError, "one positional"),
    "no amount": (lambda: sebutangka.words(), TypeError, "one positional"),
    "a lone surrogate": (lambda: sebutangka.words("1\udc80"), UnicodeEncodeError, "surrogate"),
    "an unknown ordinal": (lambda: sebutangka.words(1, ordinal="kedua"), ValueError,
                           "ordinal is one of None, 'ke', 'pertama', 'short', not 'kedua'"),
    "an ordinal not a str": (lambda: sebutangka.words(1, ordinal=True), TypeError,
                             "ordinal is one of"),
    "rupiah a str": (lambda: sebutangka.words(1, rupiah="yes"), TypeError,
                     "rupiah is True or False, not str"),
    "rupiah an int": (lambda: sebutangka.words(1, rupiah=1), TypeError,
                      "rupiah is True or False, not int"),
    "standard None": (lambda: sebutangka.words(1, standard=None), TypeError,
                      "standard is True or False, not NoneType"),
    "strict an int": (lambda: sebutangka.words(1, strict=1), TypeError,
                      "strict is True or False, not int"),
    "an ordinal with rupiah": (lambda: sebutangka.words(21, ordinal="ke", rupiah=True),
                               ValueError, "ordinal or rupiah=True, not both"),
    "the problem of an ordinal with rupiah": (
        lambda: sebutangka.problem(21, ordinal="short", rupiah=True), ValueError, "not both"),
    "the recordings of an ordinal with rupiah": (
        lambda: sebutangka.recordings(21, ordinal="pertama", rupiah=True), ValueError,
        "not both"),
    "an object with __index__ that fails": (
        lambda: sebutangka.words(type("Bad", (), {"__index__": lambda self: 1.5})()), TypeError,
        "__index__"),
    "number of an int": (lambda: sebutangka.number(1500), TypeError, "a str, not int"),
    "number of bytes": (lambda: sebutangka.number(b"Seribu"), TypeError, "not bytes"),
    "number with options": (lambda: sebutangka.number("Seribu", rupiah=True), TypeError,
                            "keyword"),
    "number of no words": (lambda: sebutangka.number(), TypeError, "argument"),
    "number of a lone surrogate": (lambda: sebutangka.number("Satu\udc80"), UnicodeEncodeError,
                                   "surrogate"),
}


@pytest.mark.parametrize("call, exception, message", REFUSED.values(), ids=REFUSED)
def test_refused_argument(call, exception, message):
    with pytest.raises(exception, match=message):
        call()


# name: (words, the number they say, as an int or a Decimal of exactly these digits)
NUMBERS = {
    "rupiah and sen": ("Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen", Decimal("1500000.50")),
    "minus and koma": ("Minus Tiga Koma Satu Empat", Decimal("-3.14")),
    "seribu": ("Seribu", 1000),
    "satu ribu, lower case": ("satu ribu", 1000),
    "milyar, upper case": ("DUA MILYAR LIMA", 2000000005),
    "miliar": ("dua Miliar", 2000000000),
    "only sen": ("Tujuh Puluh Lima Sen", Decimal("0.75")),
    "sen are two decimals": ("Seribu Rupiah Lima Sen", Decimal("1000.05")),
    "rupiah without sen": ("Nol Rupiah", 0),
    "zero decimals kept": ("Nol Koma Nol Nol", Decimal("0.00")),
    "minus below one": ("Minus Nol Koma Nol Lima", Decimal("-0.05")),
    "36 nines": (NINES_WORDS, int(NINES)),
    "minus 36 nines, 36 decimals": ("Minus " + NINES_WORDS + " Koma" + " Sembilan" * 36,
                                    Decimal("-" + NINES + "." + NINES)),
    "blanks": ("\u00a0 Seribu\tLima Ratus ", 1500),
}


@pytest.mark.parametrize("words, number", NUMBERS.values(), ids=NUMBERS)
def test_number_of_words(words, number):
    read = sebutangka.number(words)
    assert type(read) is type(number)
    assert str(read) == str(number)  # the decimals as said, "0.00" and "1500000.50"


# name: (words, the library's reason naming the word and its place)
WRONG_WORDS = {
    "misspelt": ("Seribu Lma Ratus", "kata tidak dikenal pada posisi 8 ('Lma')"),
    "a scale first": ("Ribu Lima", "kata salah tempat pada posisi 1 ('Ribu')"),
    "seribu twice": ("Seribu Seribu", "kata salah tempat pada posisi 8 ('Seribu')"),
    "rupiah after sen": ("Lima Puluh Sen Rupiah", "kata salah tempat pada posisi 16 ('Rupiah')"),
    "tens after koma": ("Satu Koma Dua Puluh", "kata salah tempat pada posisi 15 ('Puluh')"),
    "koma at the end": ("Satu Koma", "terputus pada posisi 10"),
    "an ordinal": ("Kedua Puluh Satu", "kata tidak dikenal pada posisi 1 ('Kedua')"),
    "past ASCII": ("Seribu Lima Ratus Rupiah €", "kata tidak dikenal pada posisi 26 ('€')"),
    "empty": ("", "kosong"),
}


@pytest.mark.parametrize("words, reason", WRONG_WORDS.values(), ids=WRONG_WORDS)
def test_wrong_words_raise_the_library_reason(words, reason):
    with pytest.raises(ValueError) as raised:
        sebutangka.number(words)
    assert str(raised.value).startswith(reason)


def test_number_reads_back_the_words_of_every_option():
    """int and Decimal amounts said in every option combination and read back."""
    generator = random.Random(1717)
    amounts = [0, 1, -1, 10**35, -(10**36 - 1), Decimal("0.05"), Decimal("-1500000.50")]
    for _ in range(300):
        whole = generator.randrange(10 ** generator.randrange(1, 37)) * generator.choice((1, -1))
        amounts += [whole, Decimal(whole).scaleb(-generator.randrange(1, 3))]
    combinations = itertools.product((False, True), (False, True),
                                     ("title", "lower", "upper", "sentence"))
    for rupiah, standard, case in combinations:
        for amount in amounts:
            said = sebutangka.words(amount, rupiah=rupiah, standard=standard, case=case)
            read = sebutangka.number(said)
            assert read == amount, (said, amount)
            assert sebutangka.words(read, rupiah=rupiah, standard=standard, case=case) == said


class Labelled(int):
    """An int whose str() is not its digits, as subclasses such as enums have."""

    def __str__(self):
        return "nomor " + int.__str__(self)


# name: (int, the same amount as text)
EXACT_INTS = {
    "past a double's 53 bits": (2**53 + 1, "9007199254740993"),
    "past 64 bits": (2**64 + 1, "18446744073709551617"),
    "smallest long long": (-(2**63), "-9223372036854775808"),
    "36 digits": (123456789012345678901234567890123456, "123456789012345678901234567890123456"),
    "negative 36 digits": (-10**35 - 1, "-100000000000000000000000000000000001"),
    "a subclass of int, big": (Labelled(2**64 + 1), "18446744073709551617"),
    "a subclass of int, small": (Labelled(-21), "-21"),
}


@pytest.mark.parametrize("number, text", EXACT_INTS.values(), ids=EXACT_INTS)
def test_int_is_exact(number, text):
    assert sebutangka.words(number) == sebutangka.words(text)
    assert sebutangka.nominal(number) == sebutangka.nominal(text)


# name: (Decimal, the same amount as Indonesians write it)
EXACT_DECIMALS = {
    "tenths": (Decimal("0.1"), "0,1"),
    "trailing zeros kept": (Decimal("1.50"), "1,50"),
    "an exponent": (Decimal("15E+2"), "1500"),
    "a negative exponent": (Decimal("-15E-3"), "-0,015"),
    "negative zero": (Decimal("-0"), "-0"),
    "36 and 36 digits": (Decimal(NINES + "." + NINES), NINES + "," + NINES),
    "in rupiah": (Decimal("1500000.5"), "1500000,5"),
}


@pytest.mark.parametrize("number, text", EXACT_DECIMALS.values(), ids=EXACT_DECIMALS)
def test_decimal_is_exact(number, text):
    for rupiah in (False, True):
        try:
            expected = sebutangka.words(text, rupiah=rupiah)
        except ValueError:
            continue  # more than sen in rupiah
        assert sebutangka.words(number, rupiah=rupiah) == expected


def test_decimal_ignores_the_context_precision():
    with decimal.localcontext() as context:
        context.prec = 3
        assert sebutangka.nominal(Decimal("1234567.891")) == "1.234.567,891"


def test_megabyte_text_is_read_to_its_end():
    digits = "0" * (1 << 20) + "1500"  # leading zeros, then the amount
    assert sebutangka.words(digits) == "Seribu Lima Ratus"
    unreadable = "1" * (1 << 20)
    with pytest.raises(ValueError, match="lebih dari 36 angka"):
        sebutangka.words(unreadable)
    late_fault = "0" * (1 << 20) + "x"
    with pytest.raises(ValueError, match=f"posisi {(1 << 20) + 1} "):
        sebutangka.words(late_fault)
    assert sebutangka.number(" " * (1 << 20) + "Seribu Lima Ratus") == 1500
    with pytest.raises(ValueError, match=f"posisi {(1 << 20) + 8} \\('Lma'\\)"):
        sebutangka.number(" " * (1 << 20) + "Seribu Lma")


def test_threads_get_their_own_answers():
    amounts = [(i * 7919) ** 3 for i in range(2000)] + ["0" * (1 << 17) + str(i) for i in range(50)]
    numbers = [int(amount.lstrip("0") or "0") if isinstance(amount, str) else amount
               for amount in amounts]
    expected = [sebutangka.words(amount, rupiah=True) for amount in amounts]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for _ in range(3):
            got = list(pool.map(lambda amount: sebutangka.words(amount, rupiah=True), amounts))
            assert got == expected
    said = [sebutangka.words(amount, ordinal="ke") for amount in amounts[1:2000]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        assert list(pool.map(lambda amount: sebutangka.words(amount, ordinal="ke"),
                             amounts[1:2000])) == said
        plain = [sebutangka.words(amount) for amount in amounts]
        assert list(pool.map(sebutangka.number, plain)) == numbers


def test_version_is_the_library_release():
    parts = sebutangka.__version__.split(".")
    assert len(parts) == 3 and all(part.isdigit() for part in parts)
    assert tuple(map(int, parts)) >= (1, 1, 0)  # number() and ordinals came in 1.1.0


def test_numpy_scalars_as_python_numbers():
    # What a pandas column or a numpy array hands over: its integers are
    # exact ints (every width, signed or not), its bool and floats are refused
    # as Python's are. numpy comes from Debian's python3-numpy (scripts/deps.sh).
    import numpy
    for kind in (numpy.int8, numpy.int16, numpy.int32, numpy.int64, numpy.uint8, numpy.uint16,
                 numpy.uint32, numpy.uint64, numpy.intc, numpy.longlong):
        assert sebutangka.words(kind(123)) == "Seratus Dua Puluh Tiga", kind
    assert sebutangka.nominal(numpy.uint64(2**64 - 1)) == "18.446.744.073.709.551.615"
    assert sebutangka.words(numpy.int64(-(2**63))) == sebutangka.words(-(2**63))
    assert sebutangka.words(numpy.int64(21), ordinal="ke") == "Kedua Puluh Satu"
    assert [sebutangka.words(n, rupiah=True) for n in numpy.array([5, 1000])] == [
        "Lima Rupiah", "Seribu Rupiah"]
    for refused, message in ((numpy.bool_(True), "bool"),
                             (numpy.float64(1.5), "float is not exact"),
                             (numpy.float32(1.5), "float is not exact"),
                             (numpy.float16(2), "float is not exact"),
                             (numpy.longdouble(2), "float is not exact")):
        with pytest.raises(TypeError, match=message):
            sebutangka.words(refused)
    with pytest.raises(TypeError, match="rupiah is True or False"):
        sebutangka.words(1, rupiah=numpy.bool_(True))


# name: (call, reason, position, text)
AMOUNT_ERRORS = {
    "a letter": (lambda: sebutangka.words("12x"), "unexpected", 3, "12x"),
    "ends early": (lambda: sebutangka.nominal("1.5"), "ends_early", 4, "1.5"),
    "empty": (lambda: sebutangka.recordings("  "), "empty", 3, "  "),
    "an int of 37 digits": (lambda: sebutangka.words(10**36), "too_many_digits", 37,
                            "1" + "0" * 36),
    "three sen": (lambda: sebutangka.words("1,505", rupiah=True), "too_many_sen", 5, "1,505"),
    "a lone letter":
        (lambda: sebutangka.words("x"), "unexpected", 1, "x"),
    "not an ordinal": (lambda: sebutangka.words(0, ordinal="ke"), "not_an_ordinal", 1, "0"),
    "a comma that may group thousands": (lambda: sebutangka.nominal("-12,500", strict=True),
                                         "comma_thousands", 4, "-12,500"),
    "a misspelt word": (lambda: sebutangka.number("Seribu Lma Ratus"), "unknown_word", 8,
                        "Seribu Lma Ratus"),
    "a misplaced word": (lambda: sebutangka.number("Ribu Lima"), "misplaced_word", 1,
                         "Ribu Lima"),
}


@pytest.mark.parametrize("call, reason, position, text", AMOUNT_ERRORS.values(),
                         ids=AMOUNT_ERRORS)
def test_amount_error_says_reason_and_position(call, reason, position, text):
    with pytest.raises(sebutangka.AmountError) as raised:
        call()
    error = raised.value
    assert isinstance(error, ValueError)
    assert (error.reason, error.position, error.text) == (reason, position, text)
    if "posisi" in str(error):  # the Indonesian message stays the message
        assert re.search(f"posisi {position}\\b", str(error))
