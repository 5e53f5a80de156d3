"""The functions saved in a document and opened again in Calc with the
extension. Both as .ods and as .xlsx the formulas (array formulas too) and
their last results survive and recalculate to the same. Both files name the
functions by their programmatic names (ID.SEBUTANGKA.CALC.TERBILANG,
.NOMINAL, .MASALAH), so without the extension, or in Excel, the last results
show until a recalculation turns them into #NAME?."""

import os
import re
import tempfile
import zipfile

import pytest
import uno

from office import properties, put, shown

CELLS = {
    "A1": 1234567.0,
    "A2": "Rp 1.500.000,50",
    "A3": "12x",
    "B1": "=TERBILANG(A1)",
    "B2": '=TERBILANG(A2;1;1;"kalimat")',
    "B3": "=TERBILANG.NOMINAL(A2;1)",
    "B4": "=TERBILANG.MASALAH(A3)",
}
SHOWN = {
    "B1": "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh",
    "B2": "Satu juta lima ratus ribu rupiah lima puluh sen",
    "B3": "Rp1.500.000,50",
    "B4": "bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma atau akhir",
    "C1": "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh",
    "C2": "Satu Juta Lima Ratus Ribu Koma Lima Nol",
}
ARRAY = ("C1:C2", "=TERBILANG(A1:A2)")


def fill(sheet):
    put(sheet, CELLS)
    sheet.getCellRangeByName(ARRAY[0]).setArrayFormula(ARRAY[1])


def saved_and_opened(office, document, suffix, filter_name):
    """The document saved with the filter, closed, and opened again, with the
    path of the file."""
    directory = tempfile.mkdtemp(prefix="sebutangka-calc-file-")
    path = os.path.join(directory, "kuitansi" + suffix)
    document.storeToURL(uno.systemPathToFileUrl(path), properties(FilterName=filter_name))
    document.close(True)
    return office.load(path), path


@pytest.fixture
def filled(office):
    document = office.new_document()
    fill(document.Sheets.getByIndex(0))
    document.calculateAll()
    return document


def test_ods_round_trip(office, filled):
    sheet = filled.Sheets.getByIndex(0)
    formulas = {a: sheet.getCellRangeByName(a).getFormula() for a in list(CELLS) + ["C1"]}
    reopened, path = saved_and_opened(office, filled, ".ods", "calc8")
    try:
        sheet = reopened.Sheets.getByIndex(0)
        # The results stored in the file, before any recalculation.
        assert {a: sheet.getCellRangeByName(a).getString() for a in SHOWN} == SHOWN
        assert {a: sheet.getCellRangeByName(a).getFormula() for a in formulas} == formulas
        assert sheet.getCellRangeByName("C1").getArrayFormula() == \
            sheet.getCellRangeByName("C2").getArrayFormula()
        reopened.calculateAll()
        assert {a: sheet.getCellRangeByName(a).getString() for a in SHOWN} == SHOWN
    finally:
        reopened.close(True)
    # The file names the add-in's functions by their programmatic names.
    with zipfile.ZipFile(path) as ods:
        content = ods.read("content.xml").decode()
    assert "of:=ID.SEBUTANGKA.CALC.TERBILANG([.A1])" in content


def test_xlsx_round_trip(office, filled):
    reopened, path = saved_and_opened(office, filled, ".xlsx", "Calc Office Open XML")
    try:
        sheet = reopened.Sheets.getByIndex(0)
        # The results stored in the file, before any recalculation.
        assert {a: sheet.getCellRangeByName(a).getString() for a in SHOWN} == SHOWN
        assert sheet.getCellRangeByName("B2").getFormula() == \
            '=ID.SEBUTANGKA.CALC.TERBILANG(A2;1;1;"kalimat")'
        assert sheet.getCellRangeByName("C2").getFormula() == \
            "{=ID.SEBUTANGKA.CALC.TERBILANG(A1:A2)}"
        reopened.calculateAll()
        assert {a: shown(sheet.getCellRangeByName(a)) for a in SHOWN} == SHOWN
    finally:
        reopened.close(True)
    with zipfile.ZipFile(path) as xlsx:
        worksheet = xlsx.read("xl/worksheets/sheet1.xml").decode()
    assert re.findall(r"<f[^>]*>([^<]*)</f>", worksheet)[0] == \
        "ID.SEBUTANGKA.CALC.TERBILANG(A1)"


def test_xls_round_trip_with_the_extension(office, filled):
    # .xls stores the functions as add-in calls by their English names; with
    # the extension they read back and recalculate to the same.
    reopened, _ = saved_and_opened(office, filled, ".xls", "MS Excel 97")
    try:
        sheet = reopened.Sheets.getByIndex(0)
        assert sheet.getCellRangeByName("B2").getFormula() == \
            '=ID.SEBUTANGKA.CALC.TERBILANG(A2;1;1;"kalimat")'
        reopened.calculateAll()
        assert {a: shown(sheet.getCellRangeByName(a)) for a in SHOWN} == SHOWN
    finally:
        reopened.close(True)
