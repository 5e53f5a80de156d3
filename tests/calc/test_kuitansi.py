"""The receipt template docs/kuitansi.ods as it prints: the amount typed into
C9 is printed once, with its sen, in its box, beside the same nominal and the
words, up to 15 digits; the help line below the form is not printed. The
printed page is Calc's own PDF export, read back with pdftotext."""

import os
import re
import subprocess
import tempfile

import pytest
import uno

from office import properties

TEMPLATE = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "kuitansi.ods")

# Where the columns print, in mm from the page's left edge: the margin, then
# the widths of A and B (see scripts/kuitansi.py).
MM = 72 / 25.4
AMOUNT_BOX = (12 + 33 + 5, 12 + 33 + 5 + 30)  # C
NOMINAL_BOX = (AMOUNT_BOX[1], AMOUNT_BOX[1] + 48)  # D

# name: (C9's value, the amount printed, the nominal printed)
AMOUNTS = {
    "sen": (1234567890.5, "1.234.567.890,50", "Rp1.234.567.890,50"),
    "fifteen digits": (999999999999999.0, "999.999.999.999.999,00", "Rp999.999.999.999.999"),
    "the example": (12750500.0, "12.750.500,00", "Rp12.750.500"),
    "only sen": (0.05, "0,05", "Rp0,05"),
}


def printed_words(pdf):
    """Each word of the PDF's first page with its box in points:
    [(word, xMin, xMax)], and the number of pages."""
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                          capture_output=True, timeout=120).stdout.decode()
    words = [(text, float(x0), float(x1)) for x0, x1, text in re.findall(
        r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>',
        html)]
    return words, html.count("<page ")


@pytest.mark.parametrize("name", AMOUNTS)
def test_prints_one_amount_in_its_box(office, name):
    value, amount, nominal = AMOUNTS[name]
    document = office.load(os.path.abspath(TEMPLATE))
    try:
        sheet = document.Sheets.getByIndex(0)
        sheet.getCellRangeByName("C9").setValue(value)
        document.calculateAll()
        words_of_amount = sheet.getCellRangeByName("C5").getString()
        assert sheet.getCellRangeByName("D9").getString() == nominal
        pdf = os.path.join(tempfile.mkdtemp(prefix="sebutangka-kuitansi-"), "kuitansi.pdf")
        document.storeToURL(uno.systemPathToFileUrl(pdf),
                            properties(FilterName="calc_pdf_Export"))
    finally:
        document.close(True)
    words, pages = printed_words(pdf)
    assert pages == 1
    boxes = {text: (x0, x1) for text, x0, x1 in words}
    # The amount and the nominal printed whole, each inside its column.
    for text, (left, right) in ((amount, AMOUNT_BOX), (nominal, NOMINAL_BOX)):
        assert text in boxes, f"{text!r} not printed: {[w for w, _, _ in words]}"
        x0, x1 = boxes[text]
        assert left * MM <= x0 and x1 <= right * MM, (text, x0 / MM, x1 / MM)
    assert not any("#" in text for text, _, _ in words)
    # The words, every one of them, in the order said.
    printed = " ".join(text for text, _, _ in words)
    assert words_of_amount and words_of_amount in printed
    # The help line for whoever fills the form in stays on screen.
    assert "TERBILANG.NOMINAL" not in printed


def test_an_empty_amount_leaves_a_blank_form(office):
    document = office.load(os.path.abspath(TEMPLATE))
    try:
        sheet = document.Sheets.getByIndex(0)
        sheet.getCellRangeByName("C9").setString("")
        document.calculateAll()
        assert [sheet.getCellRangeByName(a).getString() for a in ("C5", "D9")] == ["", ""]
        sheet.getCellRangeByName("C9").setValue(0)
        document.calculateAll()
        assert [sheet.getCellRangeByName(a).getString() for a in ("C5", "D9")] == [
            "Nol Rupiah", "Rp0"]
    finally:
        document.close(True)
