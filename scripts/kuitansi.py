"""Makes the receipt (kuitansi) template of the README's "In the spreadsheet"
section: docs/kuitansi.ods, a Calc sheet whose amount is written out by
TERBILANG and TERBILANG.NOMINAL, and its page as a PDF for the screenshot.
Run by scripts/screenshot-calc.sh in a private headless office.

    SEBUTANGKA_OXT=build/calc/sebutangka.oxt python3 scripts/kuitansi.py ODS PDF
"""

import os
import sys

import uno
from com.sun.star.awt.FontSlant import ITALIC
from com.sun.star.table import BorderLine2
from com.sun.star.table.CellHoriJustify import CENTER, RIGHT
from com.sun.star.table.CellVertJustify2 import CENTER as MIDDLE

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "calc"))
from office import Office, properties, put  # noqa: E402

BOLD = 150.0  # com.sun.star.awt.FontWeight.BOLD

# address, content (a number, a text, or a formula), style
CELLS = [
    ("A1", "KUITANSI", {"CharHeight": 20.0, "CharWeight": BOLD}),
    ("E1", "No. 017/KW/XII/2026", {"HoriJustify": RIGHT}),
    ("A3", "Telah terima dari", {}),
    ("B3", ":", {}),
    ("C3", "PT Maju Bersama Sejahtera", {"CharWeight": BOLD}),
    ("A5", "Uang sejumlah", {"VertJustify": MIDDLE}),
    ("B5", ":", {"VertJustify": MIDDLE}),
    # An empty amount leaves the words and the nominal empty.
    ("C5", "=TERBILANG(C9;1;1)",
     {"CharPosture": ITALIC, "CharWeight": BOLD, "IsTextWrapped": True,
      "VertJustify": MIDDLE, "CellBackColor": 0xEEF3FA}),
    ("A7", "Untuk pembayaran", {}),
    ("B7", ":", {}),
    ("C7", "Sewa ruang kantor bulan Desember 2026", {}),
    ("A9", "Jumlah", {"CharWeight": BOLD, "VertJustify": MIDDLE}),
    ("B9", ":", {"VertJustify": MIDDLE}),
    # The amount and the nominal shrink to fit their boxes: 15 digits and sen
    # print whole, never as ###.
    ("C9", 12750500.0, {"CharWeight": BOLD, "CharHeight": 12.0, "VertJustify": MIDDLE,
                        "ShrinkToFit": True}),
    ("D9", "=TERBILANG.NOMINAL(C9;1)",
     {"CharWeight": BOLD, "CharHeight": 14.0, "HoriJustify": CENTER, "VertJustify": MIDDLE,
      "ShrinkToFit": True}),
    ("E11", "Jakarta, 14 Desember 2026", {"HoriJustify": CENTER}),
    ("E12", "Penerima,", {"HoriJustify": CENTER}),
    ("E15", "( Budi Santoso )", {"HoriJustify": CENTER, "CharWeight": BOLD}),
    # Help for whoever fills the form in, below the printed area.
    ("A18", "Sel C9 memuat angkanya; C5 dan D9 ditulis oleh TERBILANG dan TERBILANG.NOMINAL.",
     {"CharHeight": 8.0, "CharColor": 0x777777}),
]
MERGED = ["C3:E3", "C5:E5", "C7:E7", "E11:F11", "E12:F12", "E15:F15", "E1:F1", "A18:F18"]
# What is printed: the receipt, without the help line.
PRINTED = "A1:F16"
# The amount with its sen, grouped as in Indonesia: 12.750.500,00; the words
# and the nominal say the sen, so the amount shows them too.
AMOUNT_FORMAT = "#.##0,00"
# Column widths in 1/100 mm.
WIDTHS = {"A": 3300, "B": 500, "C": 3000, "D": 4800, "E": 3400, "F": 2400}


def line(width):
    border = BorderLine2()
    border.OuterLineWidth = width
    border.LineWidth = width
    border.Color = 0x1F3864
    return border


def make(office, ods, pdf):
    document = office.new_document()
    sheet = document.Sheets.getByIndex(0)
    for column, width in WIDTHS.items():
        sheet.Columns.getByName(column).Width = width
    sheet.Rows.getByIndex(4).Height = 2000  # the words: three lines for 15 digits and sen
    sheet.Rows.getByIndex(8).Height = 900
    put(sheet, {address: content for address, content, _ in CELLS})
    for address, _, style in CELLS:
        cell = sheet.getCellRangeByName(address)
        for name, value in style.items():
            cell.setPropertyValue(name, value)
    indonesian = uno.createUnoStruct("com.sun.star.lang.Locale")
    indonesian.Language, indonesian.Country = "id", "ID"
    formats = document.NumberFormats
    key = formats.queryKey(AMOUNT_FORMAT, indonesian, False)
    if key < 0:
        key = formats.addNew(AMOUNT_FORMAT, indonesian)
    sheet.getCellRangeByName("C9").NumberFormat = key
    for area in MERGED:
        sheet.getCellRangeByName(area).merge(True)
    for area in ("C5:E5", "D9"):
        cells = sheet.getCellRangeByName(area)
        for side in ("TopBorder", "BottomBorder", "LeftBorder", "RightBorder"):
            cells.setPropertyValue(side, line(35))
    sheet.getCellRangeByName("A2:F2").setPropertyValue("TopBorder", line(70))

    page = document.StyleFamilies.getByName("PageStyles").getByName("Default")
    page.IsLandscape = True
    page.Width, page.Height = 21000, 14800  # A5 landscape
    page.HeaderIsOn = False
    page.FooterIsOn = False
    for margin in ("LeftMargin", "RightMargin", "TopMargin", "BottomMargin"):
        page.setPropertyValue(margin, 1200)
    sheet.setPrintAreas((sheet.getCellRangeByName(PRINTED).RangeAddress,))
    document.calculateAll()
    print(sheet.getCellRangeByName("C5").getString())
    print(sheet.getCellRangeByName("D9").getString())

    document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(ods)),
                        properties(FilterName="calc8"))
    document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(pdf)),
                        properties(FilterName="calc_pdf_Export"))
    document.close(True)


if __name__ == "__main__":
    with Office(extension=os.environ["SEBUTANGKA_OXT"]) as started:
        make(started, sys.argv[1], sys.argv[2])
