"""TERBILANG, TERBILANG.NOMINAL and TERBILANG.MASALAH typed into cells of a
headless Calc with the extension installed, recalculated, and read back as
the shown text and the error code."""

import os

import pytest

from office import Office, put, shown

# Calc's error codes, as cell.getError() gives them.
VALUE = 519  # #VALUE!: a value that is not an amount
ARGUMENT = 502  # Err:502: an option that is not one
DIV0 = 532  # #DIV/0!, passed through from the argument
MISSING = 504  # Err:504: the value left out, as for Calc's own LEN()
# What a message adds where a text is written as in English.
HINT = ("dalam bahasa Indonesia ribuan dipisah titik dan desimal dengan koma, "
        "misalnya 1.234.567,89")

THIRTY_SIX_NINES = "9" * 36
THIRTY_SIX_NINES_WORDS = " ".join(
    ["Sembilan Ratus Sembilan Puluh Sembilan " + scale for scale in (
        "Desiliun", "Noniliun", "Oktiliun", "Septiliun", "Sekstiliun", "Kuintiliun",
        "Kuadriliun", "Triliun", "Milyar", "Juta", "Ribu")]
    + ["Sembilan Ratus Sembilan Puluh Sembilan"])

# name, cells (a number is a number cell, a str a text cell, "=..." a formula),
# the formula in B1, what B1 shows (a str) or its error code (an int).
ARGUMENTS = [
    ("number cell", {"A1": 1234567}, "=TERBILANG(A1)",
     "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh"),
    ("number with decimals", {}, "=TERBILANG(1500000.5)", "Satu Juta Lima Ratus Ribu Koma Lima"),
    ("number as Calc shows it, 15 digits", {}, "=TERBILANG(0.1+0.2)", "Nol Koma Tiga"),
    ("number past 15 digits rounded", {}, "=TERBILANG(123456789012345678)",
     "Seratus Dua Puluh Tiga Kuadriliun Empat Ratus Lima Puluh Enam Triliun Tujuh Ratus "
     "Delapan Puluh Sembilan Milyar Dua Belas Juta Tiga Ratus Empat Puluh Enam Ribu"),
    ("small number", {}, "=TERBILANG(0.000001)", "Nol Koma Nol Nol Nol Nol Nol Satu"),
    ("negative number", {}, "=TERBILANG(-42)", "Minus Empat Puluh Dua"),
    ("zero", {}, "=TERBILANG(0)", "Nol"),
    ("number 1.234 is one point two three four", {"A1": 1.234}, "=TERBILANG(A1)",
     "Satu Koma Dua Tiga Empat"),
    ("text 12.500 is twelve thousand five hundred", {"A1": "12.500"}, "=TERBILANG(A1)",
     "Dua Belas Ribu Lima Ratus"),
    ("text 1.234.567 is grouped", {"A1": "1.234.567"}, "=TERBILANG(A1)",
     "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh"),
    ("text of 36 digits", {"A1": THIRTY_SIX_NINES}, "=TERBILANG(A1)", THIRTY_SIX_NINES_WORDS),
    ("text written in the formula", {}, '=TERBILANG("3,14")', "Tiga Koma Satu Empat"),
    ("text with Rp and minus", {"A1": "-Rp 2.000,-"}, "=TERBILANG(A1)", "Minus Dua Ribu"),
    ("rupiah text", {"A1": "Rp 1.500.000,50"}, "=TERBILANG(A1;TRUE())",
     "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"),
    ("rupiah number", {}, "=TERBILANG(1500000.5;1)",
     "Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen"),
    ("rupiah rounds half away from zero as ROUND", {}, "=TERBILANG(0.285;1)",
     "Dua Puluh Sembilan Sen"),
    ("rupiah rounds negatives away from zero", {}, "=TERBILANG(-2.675;1)",
     "Minus Dua Rupiah Enam Puluh Delapan Sen"),
    ("rupiah rounds to nothing", {}, "=TERBILANG(0.004;1)", "Nol Rupiah"),
    ("rupiah FALSE", {}, "=TERBILANG(1500000.5;0)", "Satu Juta Lima Ratus Ribu Koma Lima"),
    ("rupiah text of three decimals", {"A1": "1,234"}, "=TERBILANG(A1;1)", VALUE),
    ("baku", {}, "=TERBILANG(2500000000;0;1)", "Dua Miliar Lima Ratus Juta"),
    ("not baku", {}, "=TERBILANG(2500000000;0;0)", "Dua Milyar Lima Ratus Juta"),
    ("huruf judul", {}, '=TERBILANG(1500;;;"judul")', "Seribu Lima Ratus"),
    ("huruf kecil", {}, '=TERBILANG(1500;;;"kecil")', "seribu lima ratus"),
    ("huruf besar", {}, '=TERBILANG(1500;;;"besar")', "SERIBU LIMA RATUS"),
    ("huruf kalimat", {}, '=TERBILANG(1500;;;"kalimat")', "Seribu lima ratus"),
    ("huruf title", {}, '=TERBILANG(1500;0;0;"title")', "Seribu Lima Ratus"),
    ("huruf lower", {}, '=TERBILANG(1500;0;0;"lower")', "seribu lima ratus"),
    ("huruf upper", {}, '=TERBILANG(1500;0;0;"upper")', "SERIBU LIMA RATUS"),
    ("huruf sentence", {}, '=TERBILANG(1500;0;0;"sentence")', "Seribu lima ratus"),
    ("huruf in any letter case", {}, '=TERBILANG(1500;0;0;"Besar")', "SERIBU LIMA RATUS"),
    ("huruf empty is the default", {}, '=TERBILANG(1500;0;0;"")', "Seribu Lima Ratus"),
    ("everything at once", {"A1": "Rp 2.500.000.000,5"}, '=TERBILANG(A1;1;1;"kalimat")',
     "Dua miliar lima ratus juta rupiah lima puluh sen"),
    ("empty cell in a range", {}, "=TERBILANG(A1:A1)", ""),
    # An empty amount cell leaves a printed form blank; zero is still "Nol".
    ("single empty cell", {}, "=TERBILANG(A1)", ""),
    ("nominal of a single empty cell", {}, "=TERBILANG.NOMINAL(A1;1)", ""),
    ("zero cell", {"A1": 0}, "=TERBILANG(A1;1)", "Nol Rupiah"),
    ("empty text", {}, '=TERBILANG("")', ""),
    ("formula giving empty text", {"A1": '=IF(1;"";1)'}, "=TERBILANG(A1)", ""),
    ("text that is not an amount", {"A1": "12x"}, "=TERBILANG(A1)", VALUE),
    ("foreign grouping", {"A1": "1,234,567"}, "=TERBILANG(A1)", VALUE),
    ("blank text", {"A1": "   "}, "=TERBILANG(A1)", VALUE),
    ("number of more than 36 digits", {}, "=TERBILANG(1E+40)", VALUE),
    ("text of 37 digits", {"A1": "1" * 37}, "=TERBILANG(A1)", VALUE),
    ("unknown huruf", {}, '=TERBILANG(1500;0;0;"miring")', ARGUMENT),
    ("rupiah that is not a truth value", {}, '=TERBILANG(1500;"ya")', ARGUMENT),
    ("no value", {}, "=TERBILANG()", MISSING),
    ("an error passes through", {"A1": "=1/0"}, "=TERBILANG(A1)", DIV0),
    ("nominal of a number", {"A1": 1234567}, "=TERBILANG.NOMINAL(A1)", "1.234.567"),
    ("nominal as Calc shows it", {}, "=TERBILANG.NOMINAL(0.1+0.2)", "0,3"),
    ("nominal of text", {"A1": "01234567,89"}, "=TERBILANG.NOMINAL(A1)", "1.234.567,89"),
    ("nominal in rupiah", {}, '=TERBILANG.NOMINAL("1.500.000,5";1)', "Rp1.500.000,50"),
    ("nominal of a rupiah number", {}, "=TERBILANG.NOMINAL(1500000.499;1)", "Rp1.500.000,50"),
    ("nominal of empty", {}, "=TERBILANG.NOMINAL(A1:A1)", ""),
    ("nominal of no amount", {"A1": "12x"}, "=TERBILANG.NOMINAL(A1)", VALUE),
    ("problem of no amount", {"A1": "12x"}, "=TERBILANG.MASALAH(A1)",
     "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma atau akhir"),
    ("problem of an amount", {"A1": "1.500"}, "=TERBILANG.MASALAH(A1)", ""),
    ("problem of a number", {}, "=TERBILANG.MASALAH(1500.25)", ""),
    ("problem of a number too long", {}, "=TERBILANG.MASALAH(1E+40)", "lebih dari 36 angka"),
    ("problem of sen", {"A1": "1,234"}, "=TERBILANG.MASALAH(A1;1)",
     "lebih dari 2 angka sen pada posisi 5 ('4')"),
    ("problem of English grouping in rupiah", {}, '=TERBILANG.MASALAH("1,500,000.50";1)',
     "bukan angka pada posisi 6 (','), diharapkan angka desimal atau akhir; " + HINT),
    ("problem of a bank export's decimal point", {}, '=TERBILANG.MASALAH("1500000.50";1)',
     "bukan angka pada posisi 8 ('.'), diharapkan angka, koma atau akhir; " + HINT),
    ("a line break after the amount", {}, '=TERBILANG("1500"&CHAR(10))',
     "Seribu Lima Ratus"),
    ("problem of blanks", {"A1": "  "}, "=TERBILANG.MASALAH(A1)", "kosong"),
    ("problem of empty", {}, '=TERBILANG.MASALAH("")', ""),
]


@pytest.mark.parametrize("cells,formula,expected", [row[1:] for row in ARGUMENTS],
                         ids=[row[0] for row in ARGUMENTS])
def test_arguments(document, sheet, cells, formula, expected):
    put(sheet, cells)
    cell = sheet.getCellRangeByName("B1")
    cell.setFormula(formula)
    document.calculateAll()
    assert shown(cell) == expected


def test_range_in_an_array_formula_gives_one_result_per_cell(document, sheet):
    put(sheet, {"A1": 5, "A3": "x", "A4": "1.500", "B1": 2500000000, "B4": 0.1})
    sheet.getCellRangeByName("D1:E4").setArrayFormula('=TERBILANG(A1:B4;0;1;"kecil")')
    document.calculateAll()
    assert [[shown(sheet.getCellByPosition(c, r)) for c in (3, 4)] for r in range(4)] == [
        ["lima", "dua miliar lima ratus juta"],
        ["", ""],
        [VALUE, ""],
        ["seribu lima ratus", "nol koma satu"],
    ]


def test_range_in_an_ordinary_formula_is_the_cell_in_its_row_as_for_len(document, sheet):
    put(sheet, {"A1": 1, "A2": 2, "A3": "Rp 3", "A4": 4})
    for row in range(1, 7):
        sheet.getCellRangeByName(f"B{row}").setFormula(f"=TERBILANG(A$1:A$4;1)")
        sheet.getCellRangeByName(f"C{row}").setFormula(f"=LEN(A$1:A$4)")
    # A row range gives the cell in the formula's column.
    put(sheet, {"E10": 7, "F10": 8, "F11": "=TERBILANG($E$10:$F$10)"})
    # A whole column costs one cell.
    sheet.getCellRangeByName("G2").setFormula("=TERBILANG.NOMINAL($A:$A;1)")
    document.calculateAll()
    column = lambda name: [shown(sheet.getCellRangeByName(f"{name}{row}")) for row in range(1, 7)]
    assert column("B") == ["Satu Rupiah", "Dua Rupiah", "Tiga Rupiah", "Empat Rupiah",
                           VALUE, VALUE]
    # Where LEN finds no cell of the range in its row, neither do they.
    assert [isinstance(found, int) for found in column("C")] == \
        [isinstance(found, int) for found in column("B")]
    assert shown(sheet.getCellRangeByName("F11")) == "Delapan"
    assert shown(sheet.getCellRangeByName("G2")) == "Rp2"


def test_error_in_a_range_spoils_only_its_own_cell_as_for_len(document, sheet):
    put(sheet, {"A6": "=1/0", "A7": 5, "A8": "12x"})
    sheet.getCellRangeByName("C6:C8").setArrayFormula("=TERBILANG(A6:A8)")
    sheet.getCellRangeByName("D6:D8").setArrayFormula("=LEN(A6:A8)")
    document.calculateAll()
    rows = [[shown(sheet.getCellRangeByName(f"{c}{r}")) for c in "CD"] for r in (6, 7, 8)]
    assert rows == [[DIV0, DIV0], ["Lima", "1"], [VALUE, "3"]]


def test_inline_array_gives_one_result_per_element(document, sheet):
    # In the formulas of the API an inline array's ";" separates columns.
    sheet.getCellRangeByName("A1:C1").setArrayFormula('=TERBILANG.NOMINAL({1000;"Rp 5";"z"};1)')
    document.calculateAll()
    assert [shown(sheet.getCellByPosition(c, 0)) for c in range(3)] == [
        "Rp1.000", "Rp5", VALUE]


def test_results_follow_the_cells_they_read(document, sheet):
    put(sheet, {"A1": 7, "B1": "=TERBILANG(A1)"})
    document.calculateAll()
    sheet.getCellRangeByName("A1").setString("8")
    # Calc recalculates what depends on a changed cell by itself.
    assert sheet.getCellRangeByName("B1").getString() == "Delapan"


def test_function_wizard_in_english(office):
    described = function_descriptions(office)
    assert described["TERBILANG"]["Description"].startswith("Writes a number or an amount")
    assert [a.Name for a in described["TERBILANG"]["Arguments"]] == [
        "value", "rupiah", "standard", "case"]
    assert "15 significant digits" in described["TERBILANG"]["Arguments"][0].Description
    assert "as text" in described["TERBILANG"]["Arguments"][0].Description
    assert [a.Name for a in described["TERBILANG.NOMINAL"]["Arguments"]] == ["value", "rupiah"]
    assert [a.Name for a in described["TERBILANG.MASALAH"]["Arguments"]] == ["value", "rupiah"]
    # The value is asked for; the options may be left out.
    for name in described:
        assert [a.IsOptional for a in described[name]["Arguments"]][:2] == [False, True], name
    text_category = 10  # Calc's "Text"
    assert {described[name]["Category"] for name in described} == {text_category}


def function_descriptions(office):
    """The wizard's entries of the three functions, by name."""
    descriptions = office.create("com.sun.star.sheet.FunctionDescriptions")
    found = {}
    for i in range(descriptions.getCount()):
        entry = {p.Name: p.Value for p in descriptions.getByIndex(i)}
        if entry["Name"] in ("TERBILANG", "TERBILANG.NOMINAL", "TERBILANG.MASALAH"):
            found[entry["Name"]] = entry
    assert sorted(found) == ["TERBILANG", "TERBILANG.MASALAH", "TERBILANG.NOMINAL"]
    return found


def test_function_wizard_in_indonesian():
    # An office of its own with an Indonesian interface (libreoffice-l10n-id):
    # the same names, the descriptions and arguments in Indonesian.
    with Office(extension=os.environ["SEBUTANGKA_OXT"], ui_language="id") as indonesian:
        described = function_descriptions(indonesian)
        assert indonesian.formula_shows('=TERBILANG(1500;;;"kecil")') == "seribu lima ratus"
    assert described["TERBILANG"]["Description"].startswith(
        "Menulis angka atau jumlah uang dengan kata-kata bahasa Indonesia")
    assert [a.Name for a in described["TERBILANG"]["Arguments"]] == [
        "nilai", "rupiah", "baku", "huruf"]
    assert "dimasukkan sebagai teks" in described["TERBILANG"]["Arguments"][0].Description
    assert [a.Name for a in described["TERBILANG.NOMINAL"]["Arguments"]] == ["nilai", "rupiah"]
    assert described["TERBILANG.MASALAH"]["Description"].startswith("Alasan nilai")
