"""Indonesian terbilang (an amount in words), nominal and recordings of amounts.

    >>> import sebutangka
    >>> sebutangka.words("Rp 1.500.000,50", rupiah=True)
    'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen'
    >>> sebutangka.nominal(1234567)
    '1.234.567'

An amount is a str as Indonesians write it ("1.234.567,89", "Rp 1.500,-"),
an int (exact, up to 36 digits) or a decimal.Decimal (exact); a float is
refused, as it cannot hold most decimals exactly. A text that is not an
amount raises ValueError with the reason, in Indonesian.
"""
from ._sebutangka import __version__, nominal, problem, recordings, words

__all__ = ["words", "nominal", "problem", "recordings", "__version__"]
