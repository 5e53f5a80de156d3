/*
 * Holds the add-in's three spreadsheet functions as a constant table and finds an entry by its
 * method name or by the name users type. Each entry carries its wizard description and up to four
 * arguments, with each text paired in Indonesian and English. argumentCount says how many of the
 * four argument slots are in use. The value and rupiah arguments are single shared records placed
 * into every entry, so their wording is changed in one place.
 */
#include "functiontable.h"

#include <algorithm>

namespace calc {

namespace {

// The arguments the functions share.
constexpr FunctionArgument ValueArgument = {
    {"nilai", "value"},
    {"Angka, sel, atau teks jumlah seperti \"Rp 1.500.000,50\". Sel angka hanya memuat 15 "
     "angka bermakna: jumlah yang lebih panjang (sampai 36 angka) dimasukkan sebagai teks. "
     "Sel kosong dan teks kosong memberi teks kosong. Rentang dalam rumus biasa memakai sel "
     "di baris atau kolom rumus; dalam rumus array, setiap sel.",
     "A number, cell or amount text such as \"Rp 1.500.000,50\". A number cell holds only "
     "15 significant digits: enter longer amounts (up to 36 digits) as text. An empty cell "
     "and empty text give empty text. A range in an ordinary formula gives the cell in the "
     "formula's row or column; in an array formula, every cell."},
};

constexpr FunctionArgument RupiahArgument = {
    {"rupiah", "rupiah"},
    {"BENAR: dibaca sebagai rupiah dan sen; angka dibulatkan ke sen seperti ROUND. "
     "Bawaan SALAH.",
     "TRUE: read as rupiah and sen; numbers are rounded to whole sen as ROUND does. "
     "Default FALSE."},
};

// Folds only ASCII a to z to capitals, so any other byte must match exactly. The size check comes
// first so std::equal never reads past the end of b.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto upper = [](char c) {
        return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return upper(x) == upper(y); });
}

} // namespace

// TERBILANG fills all four argument slots. The other two entries set argumentCount 2 and leave the
// last two slots value-initialised with empty texts, so only the first argumentCount slots hold
// text.
const std::array<FunctionEntry, 3> Functions = {{
    {"terbilang",
     "TERBILANG",
     {"Menulis angka atau jumlah uang dengan kata-kata bahasa Indonesia (terbilang).",
      "Writes a number or an amount of money in Indonesian words (terbilang)."},
     4,
     {{
         ValueArgument,
         RupiahArgument,
         {{"baku", "standard"},
          {"BENAR: ejaan baku \"Miliar\", bukan \"Milyar\". Bawaan SALAH.",
           "TRUE: the standard spelling \"Miliar\" instead of \"Milyar\". Default FALSE."}},
         {{"huruf", "case"},
          {"\"judul\" (bawaan), \"kecil\", \"besar\" atau \"kalimat\": Huruf Judul, huruf "
           "kecil, HURUF BESAR atau Huruf kalimat.",
           "\"title\" (default), \"lower\", \"upper\" or \"sentence\" (or \"judul\", "
           "\"kecil\", \"besar\", \"kalimat\"): Title Case, lower case, UPPER CASE or "
           "Sentence case."}},
     }}},
    {"nominal",
     "TERBILANG.NOMINAL",
     {"Menulis angka atau jumlah uang dengan pemisah ribuan: \"1.234.567\", atau "
      "\"Rp1.500.000,50\" dengan rupiah.",
      "Writes a number or an amount with thousands separators: \"1.234.567\", or "
      "\"Rp1.500.000,50\" with rupiah."},
     2,
     {{ValueArgument, RupiahArgument}}},
    {"masalah",
     "TERBILANG.MASALAH",
     {"Alasan nilai tidak dapat dibaca sebagai angka atau jumlah uang; teks kosong bila "
      "dapat dibaca.",
      "Why a value cannot be read as a number or an amount (in Indonesian); empty text "
      "when it can."},
     2,
     {{ValueArgument, RupiahArgument}}},
}};

// Uses an exact byte comparison, unlike FunctionByName, and returns the first matching entry in
// table order.
const FunctionEntry *FunctionByProgrammaticName(std::string_view programmatic)
{
    for (const FunctionEntry &function : Functions) {
        if (function.programmatic == programmatic) {
            return &function;
        }
    }
    return nullptr;
}

// "terbilang.nominal" finds TERBILANG.NOMINAL. A name that differs in anything but ASCII letter
// case finds nothing.
const FunctionEntry *FunctionByName(std::string_view name)
{
    for (const FunctionEntry &function : Functions) {
        if (SameIgnoringCase(function.name, name)) {
            return &function;
        }
    }
    return nullptr;
}

} // namespace calc
