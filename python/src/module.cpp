// The Python module sebutangka._sebutangka: words(), nominal(), problem(),
// recordings() and number() over the C interface (sebutangka.h). Turns the
// Python argument (a str, an int or anything with __index__, a
// decimal.Decimal) into an amount's text and the keyword options into the
// options bits, calls the library, and gives back its answer or raises
// ValueError with the library's reason.
#define PY_SSIZE_T_CLEAN
#include "sebutangka.h"

#include <Python.h>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A value of a keyword given by name, and its options bits.
struct OptionName
{
    const char *name;
    unsigned bits;
};

// The values of the `case` keyword.
constexpr std::array<OptionName, 4> CaseNames = {{
    {"title", SEBUTANGKA_CASE_TITLE},
    {"lower", SEBUTANGKA_CASE_LOWER},
    {"upper", SEBUTANGKA_CASE_UPPER},
    {"sentence", SEBUTANGKA_CASE_SENTENCE},
}};

// The values of the `ordinal` keyword, None aside (no ordinal).
constexpr std::array<OptionName, 3> OrdinalNames = {{
    {"ke", SEBUTANGKA_ORDINAL_KE},           // "Kesatu", "Kedua Puluh Satu"
    {"pertama", SEBUTANGKA_ORDINAL_PERTAMA}, // "Pertama", "Kedua Puluh Satu"
    {"short", SEBUTANGKA_ORDINAL_SHORT},     // "Ke-1", "Ke-21"
}};

// Texts longer than this are read with the interpreter's lock released, so
// other threads run meanwhile; shorter ones cost less than releasing it.
constexpr Py_ssize_t ReleaseLockFrom = 64 * 1024;

// A Decimal whose digits reach further than this from the comma is not
// written out (its text could take gigabytes): the library, which refuses
// more than 36 whole digits or 36 decimals, gets a shorter text as long.
constexpr long DecimalReachMax = 1000;

// sebutangka.AmountError, the ValueError of a text that is not an amount (or
// words that are not a number's), made when the module is.
PyObject *AmountError = nullptr;

// The name of each reason code (SEBUTANGKA_REASON_*), for AmountError.reason.
constexpr std::array<const char *, 12> ReasonNames = {
    "none",           "empty",           "unexpected",
    "ends_early",     "too_many_digits", "too_many_decimals",
    "too_many_sen",   "not_an_ordinal",  "unknown_word",
    "misplaced_word", "options",         "comma_thousands",
};

// How the problem of a text is read by a program: its reason code and position.
using ProblemAt = int (*)(const char *, size_t, unsigned, size_t *);

// The C interface's functions all have this shape.
using Function = int (*)(const char *, size_t, unsigned, char *, size_t);

// decimal.Decimal, imported on first use (most callers never need it).
PyObject *DecimalType()
{
    static PyObject *type = nullptr;
    if (!type) {
        PyObject *module = PyImport_ImportModule("decimal");
        if (!module) {
            return nullptr;
        }
        type = PyObject_GetAttrString(module, "Decimal");
        Py_DECREF(module);
    }
    return type;
}

// The text of an amount, owned here or borrowed from a str argument.
struct AmountText
{
    PyObject *owner = nullptr; // the str the bytes belong to, held
    const char *data = nullptr;
    Py_ssize_t size = 0;
    char digits[32]; // a small int's text, without an owner

    ~AmountText() { Py_XDECREF(owner); }
};

// Points `text` at the UTF-8 of a str it holds; false with an exception set.
bool TakeStr(PyObject *str, AmountText &text)
{
    text.data = PyUnicode_AsUTF8AndSize(str, &text.size);
    if (!text.data) {
        Py_DECREF(str);
        return false;
    }
    text.owner = str;
    return true;
}

// Ints of more bits than this have thousands of digits, which str() refuses
// to write; the library gets one of 37 digits in their place.
constexpr size_t IntBitsMax = 4000;

// Texts the library refuses as it does an amount of thousands of digits,
// whole or decimal, which str() or format() would take long to write out.
constexpr char TooLongInt[] = "-1000000000000000000000000000000000000";
constexpr char TooManyDecimals[] = "-0,0000000000000000000000000000000000001";

// Points `text` at one of those, with or without its minus sign.
template <size_t Size> bool Substitute(const char (&stand)[Size], bool negative, AmountText &text)
{
    text.data = stand + (negative ? 0 : 1);
    text.size = static_cast<Py_ssize_t>(Size - (negative ? 1 : 2));
    return true;
}

// An int (or a subclass of int) written as digits, with its sign: exact at
// any size.
bool IntText(PyObject *number, AmountText &text)
{
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(number, &overflow);
    if (!overflow) {
        if (value == -1 && PyErr_Occurred()) {
            return false;
        }
        text.size = std::snprintf(text.digits, sizeof text.digits, "%lld", value);
        text.data = text.digits;
        return true;
    }
    if (_PyLong_NumBits(number) > IntBitsMax) {
        return Substitute(TooLongInt, overflow < 0, text);
    }
    // Its value's digits, whatever __str__ a subclass of int may give.
    PyObject *written = PyNumber_ToBase(number, 10);
    return written && TakeStr(written, text);
}

// A Decimal's exact text, the way Indonesians write it: no exponent, a comma
// before the decimals ("-1500.50" -> "-1500,50"). NaN and infinities are
// refused.
bool DecimalText(PyObject *number, AmountText &text)
{
    // as_tuple(): (sign, digits, exponent), the exponent "n", "N" or "F" for
    // NaN, sNaN and the infinities.
    PyObject *parts = PyObject_CallMethod(number, "as_tuple", nullptr);
    if (!parts) {
        return false;
    }
    if (!PyTuple_Check(parts) || PyTuple_GET_SIZE(parts) != 3 ||
        !PyTuple_Check(PyTuple_GET_ITEM(parts, 1))) {
        Py_DECREF(parts);
        PyErr_Format(PyExc_TypeError, "%R.as_tuple() is not (sign, digits, exponent)", number);
        return false;
    }
    PyObject *exponentItem = PyTuple_GET_ITEM(parts, 2);
    const bool finite = PyLong_Check(exponentItem);
    const bool negative = PyObject_IsTrue(PyTuple_GET_ITEM(parts, 0)) == 1;
    const long exponent = finite ? PyLong_AsLong(exponentItem) : 0;
    const long digits = static_cast<long>(PyTuple_GET_SIZE(PyTuple_GET_ITEM(parts, 1)));
    Py_DECREF(parts);
    if (!finite) {
        PyErr_Format(PyExc_ValueError, "%R is not a number", number);
        return false;
    }
    if (exponent == -1 && PyErr_Occurred()) {
        return false;
    }
    if (digits + exponent > DecimalReachMax) { // thousands of whole digits
        return Substitute(TooLongInt, negative, text);
    }
    if (exponent < -DecimalReachMax) { // thousands of decimals
        return Substitute(TooManyDecimals, negative, text);
    }
    // format(d, "f") keeps every digit as written, with no exponent.
    static PyObject *fixed = PyUnicode_InternFromString("f");
    static PyObject *point = PyUnicode_InternFromString(".");
    static PyObject *comma = PyUnicode_InternFromString(",");
    if (!fixed || !point || !comma) {
        if (!PyErr_Occurred()) { // a later call, after the first one's failure
            PyErr_NoMemory();
        }
        return false;
    }
    PyObject *plain = PyObject_Format(number, fixed);
    if (!plain) {
        return false;
    }
    PyObject *written = PyUnicode_Replace(plain, point, comma, 1);
    Py_DECREF(plain);
    return written && TakeStr(written, text);
}

// Whether the object is a scalar of numpy's (checked by its type's name, so
// the module needs no numpy) whose name begins with `prefix`.
bool IsNumpyScalar(PyObject *object, const char *prefix)
{
    const char *name = Py_TYPE(object)->tp_name;
    return std::strncmp(name, "numpy.", 6) == 0 &&
           std::strncmp(name + 6, prefix, std::strlen(prefix)) == 0;
}

// numpy.bool_, which takes part in arithmetic as 0 and 1 but is no amount.
bool IsNumpyBool(PyObject *object)
{
    return IsNumpyScalar(object, "bool");
}

// numpy's floats that are no Python float (float16, float32, longdouble):
// as inexact as a float.
bool IsNumpyFloat(PyObject *object)
{
    return IsNumpyScalar(object, "float") || IsNumpyScalar(object, "longdouble") ||
           IsNumpyScalar(object, "half") || IsNumpyScalar(object, "single");
}

// The amount's text of any argument the functions take; false with a
// TypeError or ValueError set for any other.
bool AmountTextOf(PyObject *amount, AmountText &text)
{
    if (PyUnicode_Check(amount)) {
        Py_INCREF(amount);
        return TakeStr(amount, text);
    }
    if (PyBool_Check(amount)) {
        PyErr_SetString(PyExc_TypeError,
                        "a bool is not an amount; give an int, a str or a Decimal");
        return false;
    }
    if (PyLong_Check(amount)) {
        return IntText(amount, text);
    }
    if (IsNumpyBool(amount)) {
        PyErr_SetString(PyExc_TypeError,
                        "a bool is not an amount; give an int, a str or a Decimal");
        return false;
    }
    if (PyIndex_Check(amount)) { // numpy's integers and the like, exact
        PyObject *whole = PyNumber_Index(amount);
        if (!whole) {
            return false;
        }
        const bool ok = IntText(whole, text);
        Py_DECREF(whole);
        return ok;
    }
    if (PyFloat_Check(amount) || IsNumpyFloat(amount)) {
        PyErr_Format(
            PyExc_TypeError,
            "a float is not exact (0.1 is really 0.1000000000000000055511151231257827...); "
            "give the amount as a str or a decimal.Decimal, e.g. Decimal(\"%R\")",
            amount);
        return false;
    }
    PyObject *decimal = DecimalType();
    if (!decimal) {
        return false;
    }
    const int isDecimal = PyObject_IsInstance(amount, decimal);
    if (isDecimal < 0) {
        return false;
    }
    if (isDecimal) {
        return DecimalText(amount, text);
    }
    PyErr_Format(PyExc_TypeError, "an amount is a str, an int or a decimal.Decimal, not %.200s",
                 Py_TYPE(amount)->tp_name);
    return false;
}

// Adds the bits of a keyword's value named in `names` to `options`; false with
// a TypeError or ValueError naming the keyword and its values (`choices`) for
// any other value.
template <size_t Count>
bool AddNamedOption(PyObject *value, const char *keyword, const char *choices,
                    const std::array<OptionName, Count> &names, unsigned &options)
{
    if (!PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "%s is one of %s, not %.200s", keyword, choices,
                     Py_TYPE(value)->tp_name);
        return false;
    }
    // The value in any letter case ("UPPER"), as the tool takes it.
    PyObject *lower = PyObject_CallMethod(value, "lower", nullptr);
    if (!lower) {
        return false;
    }
    for (const OptionName &name : names) {
        if (PyUnicode_Check(lower) && PyUnicode_CompareWithASCIIString(lower, name.name) == 0) {
            Py_DECREF(lower);
            options |= name.bits;
            return true;
        }
    }
    Py_DECREF(lower);
    PyErr_Format(PyExc_ValueError, "%s is one of %s, not %R", keyword, choices, value);
    return false;
}

// Adds `bits` to `options` when a boolean keyword's value is True; false
// with a TypeError for a value that is not a bool ("yes", 1, None).
bool AddBooleanOption(PyObject *value, const char *keyword, unsigned bits, unsigned &options)
{
    if (!value) {
        return true;
    }
    if (!PyBool_Check(value)) {
        PyErr_Format(PyExc_TypeError, "%s is True or False, not %.200s", keyword,
                     Py_TYPE(value)->tp_name);
        return false;
    }
    options |= value == Py_True ? bits : 0u;
    return true;
}

// The options bits of the keyword arguments; false with an exception set.
bool OptionsOf(PyObject *rupiah, PyObject *standard, PyObject *letterCase, PyObject *ordinal,
               PyObject *strict, unsigned &options)
{
    options = 0;
    if (!AddBooleanOption(rupiah, "rupiah", SEBUTANGKA_RUPIAH, options) ||
        !AddBooleanOption(standard, "standard", SEBUTANGKA_STANDARD, options) ||
        !AddBooleanOption(strict, "strict", SEBUTANGKA_STRICT, options)) {
        return false;
    }
    if (letterCase && !AddNamedOption(letterCase, "case", "'title', 'lower', 'upper', 'sentence'",
                                      CaseNames, options)) {
        return false;
    }
    if (ordinal && ordinal != Py_None &&
        !AddNamedOption(ordinal, "ordinal", "None, 'ke', 'pertama', 'short'", OrdinalNames,
                        options)) {
        return false;
    }
    if ((options & SEBUTANGKA_RUPIAH) && (options & SEBUTANGKA_ORDINAL_MASK)) {
        PyErr_SetString(PyExc_ValueError,
                        "an ordinal is not an amount of money: give ordinal or rupiah=True, "
                        "not both");
        return false;
    }
    return true;
}

// Raises AmountError(message) with .position, .reason and .text, the text
// refused; its reason from the C interface's counterpart of `explain`.
void RaiseAmountError(PyObject *message, const AmountText &text, unsigned options, Function explain)
{
    const ProblemAt at =
        explain == sebutangka_problem ? sebutangka_problem_at : sebutangka_number_problem_at;
    size_t position = 0;
    const int reason = at(text.data, static_cast<size_t>(text.size), options, &position);
    if (reason == SEBUTANGKA_NO_MEMORY) {
        PyErr_NoMemory();
        return;
    }
    PyObject *error = PyObject_CallOneArg(AmountError, message);
    if (!error) {
        return;
    }
    PyObject *where = PyLong_FromSize_t(position);
    PyObject *why = PyUnicode_FromString(
        reason >= 0 && static_cast<size_t>(reason) < ReasonNames.size() ? ReasonNames[reason]
                                                                        : "unknown");
    PyObject *refused = PyUnicode_DecodeUTF8(text.data, text.size, "surrogateescape");
    if (where && why && refused && PyObject_SetAttrString(error, "position", where) == 0 &&
        PyObject_SetAttrString(error, "reason", why) == 0 &&
        PyObject_SetAttrString(error, "text", refused) == 0) {
        PyErr_SetObject(AmountError, error);
    }
    Py_XDECREF(where);
    Py_XDECREF(why);
    Py_XDECREF(refused);
    Py_DECREF(error);
}

// Calls `function` on the text and gives its whole answer as a str, or null
// with an exception set: ValueError with the library's reason, as `explain`
// gives it, for a text that is not an amount (or not a number's words).
PyObject *AnswerOf(Function function, const AmountText &text, unsigned options,
                   Function explain = sebutangka_problem)
{
    const bool release = text.size >= ReleaseLockFrom;
    std::array<char, SEBUTANGKA_WORDS_MAX> small;
    char *out = small.data();
    std::unique_ptr<char[]> large;
    size_t size = small.size();
    int length;
    for (;;) {
        PyThreadState *state = release ? PyEval_SaveThread() : nullptr;
        length = function(text.data, static_cast<size_t>(text.size), options, out, size);
        if (release) {
            PyEval_RestoreThread(state);
        }
        if (length < 0 || static_cast<size_t>(length) < size) {
            break;
        }
        size = static_cast<size_t>(length) + 1;
        large.reset(new (std::nothrow) char[size]);
        if (!large) {
            return PyErr_NoMemory();
        }
        out = large.get();
    }
    if (length == SEBUTANGKA_NO_MEMORY) {
        return PyErr_NoMemory();
    }
    if (length < 0) {
        if (function == explain) {
            return PyErr_NoMemory(); // the problem function fails only so
        }
        PyObject *problem = AnswerOf(explain, text, options, explain);
        if (problem) {
            RaiseAmountError(problem, text, options, explain);
            Py_DECREF(problem);
        }
        return nullptr;
    }
    return PyUnicode_DecodeUTF8(out, length, "replace");
}

// Parses (amount, *, rupiah=False, standard=False, case="title",
// ordinal=None, strict=False) and calls `function`.
PyObject *Call(Function function, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames,
               const char *name)
{
    static const char *const keywords[] = {"",        "rupiah", "standard", "case",
                                           "ordinal", "strict", nullptr};
    PyObject *amount = nullptr;
    PyObject *rupiah = nullptr;
    PyObject *standard = nullptr;
    PyObject *letterCase = nullptr;
    PyObject *ordinal = nullptr;
    PyObject *strict = nullptr;
    if (nargs == 1 && !kwnames) { // the common call, without the keyword parser
        amount = args[0];
    } else {
        // _PyArg_ParseStackAndKeywords is private; build the dict the public
        // parser needs only when keywords are given.
        if (nargs != 1) {
            PyErr_Format(PyExc_TypeError, "%s() takes exactly one positional argument (%zd given)",
                         name, nargs);
            return nullptr;
        }
        amount = args[0];
        const Py_ssize_t count = PyTuple_GET_SIZE(kwnames);
        for (Py_ssize_t i = 0; i < count; ++i) {
            PyObject *keyword = PyTuple_GET_ITEM(kwnames, i);
            PyObject *value = args[nargs + i];
            if (PyUnicode_CompareWithASCIIString(keyword, keywords[1]) == 0) {
                rupiah = value;
            } else if (PyUnicode_CompareWithASCIIString(keyword, keywords[2]) == 0) {
                standard = value;
            } else if (PyUnicode_CompareWithASCIIString(keyword, keywords[3]) == 0) {
                letterCase = value;
            } else if (PyUnicode_CompareWithASCIIString(keyword, keywords[4]) == 0) {
                ordinal = value;
            } else if (PyUnicode_CompareWithASCIIString(keyword, keywords[5]) == 0) {
                strict = value;
            } else {
                PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument %R", name,
                             keyword);
                return nullptr;
            }
        }
    }
    unsigned options = 0;
    AmountText text;
    if (!OptionsOf(rupiah, standard, letterCase, ordinal, strict, options) ||
        !AmountTextOf(amount, text)) {
        return nullptr;
    }
    return AnswerOf(function, text, options);
}

PyObject *Words(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames)
{
    return Call(sebutangka_words, args, nargs, kwnames, "words");
}

PyObject *Nominal(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames)
{
    return Call(sebutangka_nominal, args, nargs, kwnames, "nominal");
}

// The reason the amount cannot be read, "" when it can.
PyObject *Problem(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames)
{
    return Call(sebutangka_problem, args, nargs, kwnames, "problem");
}

// The recordings' names as a list.
PyObject *Recordings(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames)
{
    PyObject *names = Call(sebutangka_recordings, args, nargs, kwnames, "recordings");
    if (!names) {
        return nullptr;
    }
    PyObject *list = PyUnicode_Split(names, nullptr, -1);
    Py_DECREF(names);
    return list;
}

// The number the words say: an int, or a Decimal when it has decimals
// ("Seribu Rupiah Lima Puluh Sen" -> Decimal("1000.50")).
PyObject *Number(PyObject *, PyObject *words)
{
    if (!PyUnicode_Check(words)) {
        PyErr_Format(PyExc_TypeError, "number() reads words, a str, not %.200s",
                     Py_TYPE(words)->tp_name);
        return nullptr;
    }
    AmountText text;
    Py_INCREF(words);
    if (!TakeStr(words, text)) {
        return nullptr;
    }
    PyObject *digits = AnswerOf(sebutangka_number, text, 0, sebutangka_number_problem);
    if (!digits) {
        return nullptr;
    }
    static PyObject *point = PyUnicode_InternFromString(".");
    static PyObject *comma = PyUnicode_InternFromString(",");
    const Py_ssize_t at = point && comma ? PyUnicode_Find(digits, comma, 0, PY_SSIZE_T_MAX, 1) : -2;
    if (at == -2) { // an error, set
        Py_DECREF(digits);
        return PyErr_Occurred() ? nullptr : PyErr_NoMemory();
    }
    if (at == -1) {
        PyObject *whole = PyLong_FromUnicodeObject(digits, 10);
        Py_DECREF(digits);
        return whole;
    }
    PyObject *decimal = DecimalType();
    PyObject *written = decimal ? PyUnicode_Replace(digits, comma, point, 1) : nullptr;
    Py_DECREF(digits);
    if (!written) {
        return nullptr;
    }
    PyObject *number = PyObject_CallOneArg(decimal, written);
    Py_DECREF(written);
    return number;
}

PyMethodDef Methods[] = {
    {"words", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Words)),
     METH_FASTCALL | METH_KEYWORDS,
     "words(amount, *, rupiah=False, standard=False, case='title', ordinal=None, "
     "strict=False)\n--\n\n"
     "The amount in Indonesian words: words('1.500') == 'Seribu Lima Ratus'."},
    {"nominal", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Nominal)),
     METH_FASTCALL | METH_KEYWORDS,
     "nominal(amount, *, rupiah=False, standard=False, case='title', ordinal=None, "
     "strict=False)\n--\n\n"
     "The amount written back normalised: nominal(1234567) == '1.234.567'."},
    {"problem", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Problem)),
     METH_FASTCALL | METH_KEYWORDS,
     "problem(amount, *, rupiah=False, standard=False, case='title', ordinal=None, "
     "strict=False)\n--\n\n"
     "Why the text is not an amount, in Indonesian; '' when it is one."},
    {"recordings", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Recordings)),
     METH_FASTCALL | METH_KEYWORDS,
     "recordings(amount, *, rupiah=False, standard=False, case='title', ordinal=None, "
     "strict=False)\n--\n\n"
     "The names of the recordings that read the amount aloud, in order."},
    {"number", Number, METH_O,
     "number(words, /)\n--\n\n"
     "The number the words say, an int or a Decimal: number('Seribu Lima Ratus') == 1500."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef Module = {
    PyModuleDef_HEAD_INIT,
    "sebutangka._sebutangka",
    "Indonesian terbilang and nominal of amounts, over the Sebutangka library.",
    -1,
    Methods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

} // namespace

PyMODINIT_FUNC PyInit__sebutangka()
{
    PyObject *module = PyModule_Create(&Module);
    if (!module) {
        return nullptr;
    }
    if (!AmountError) {
        AmountError = PyErr_NewExceptionWithDoc(
            "sebutangka.AmountError",
            "A text that is not an amount, or words that are not a number's: the message is the "
            "library's reason in Indonesian; .reason names it ('unexpected', 'ends_early', "
            "'unknown_word', ...), .position is the 1-based character position of the fault "
            "(0 when it has none), .text the text refused.",
            PyExc_ValueError, nullptr);
    }
    if (!AmountError ||
        PyModule_AddStringConstant(module, "__version__", sebutangka_version()) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    Py_INCREF(AmountError);
    if (PyModule_AddObject(module, "AmountError", AmountError) < 0) {
        Py_DECREF(AmountError);
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
