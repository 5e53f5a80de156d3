"""Indonesian terbilang (an amount in words), nominal and recordings of amounts,
and the number that words say.

    >>> import sebutangka
    >>> sebutangka.words("Rp 1.500.000,50", rupiah=True)
    'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen'
    >>> sebutangka.nominal(1234567)
    '1.234.567'
    >>> sebutangka.words(21, ordinal="ke")
    'Kedua Puluh Satu'
    >>> sebutangka.number("satu juta lima ratus ribu rupiah lima puluh sen")
    Decimal('1500000.50')

An amount is a str as Indonesians write it ("1.234.567,89", "Rp 1.500,-"),
an int or anything with __index__ (numpy's integers; exact, up to 36
digits) or a decimal.Decimal (exact); a float (numpy's too) or a bool is
refused, as a float cannot hold most decimals exactly. A text that is not an
amount raises AmountError, a ValueError whose message is the reason in
Indonesian, with .reason ("unexpected", "ends_early", ...), .position (the
1-based character of the fault, 0 when none) and .text (the text refused). rupiah and standard
are True or False; case is "title", "lower", "upper" or "sentence", in any
letter case. An ordinal ("ke", "pertama" or "short") is said of whole
numbers from 1 only, and not with rupiah=True. strict=True refuses "1,000"
and "-12,500" (reason "comma_thousands"), which Indonesian reads as decimals
but English writes for a thousand or more: problem(text, strict=True) tells
a program whether to warn its user.

number() reads words in any letter case, "Milyar" or "Miliar", "Seribu" or
"Satu Ribu", with "Koma" or "Rupiah" and "Sen", and gives an int, or a
Decimal when they say decimals; a misspelt or misplaced word raises
ValueError naming the word and its position.
"""
from ._sebutangka import AmountError, __version__, nominal, number, problem, recordings, words

__all__ = ["words", "nominal", "problem", "recordings", "number", "AmountError", "__version__"]
