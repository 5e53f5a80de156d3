"""Fixtures of the Calc tests: one private office with the extension for the
whole run (SEBUTANGKA_OXT names the extension), and a new spreadsheet for each
test."""

import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))
from office import Office  # noqa: E402


@pytest.fixture(scope="session")
def office():
    with Office(extension=os.environ["SEBUTANGKA_OXT"]) as started:
        yield started


@pytest.fixture
def document(office):
    doc = office.new_document()
    yield doc
    doc.close(True)


@pytest.fixture
def sheet(document):
    return document.Sheets.getByIndex(0)
