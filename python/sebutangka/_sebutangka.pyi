# The extension's interface, for type checkers.
from decimal import Decimal
from typing import List, Literal, Optional, Protocol, Union

__version__: str

class AmountError(ValueError):
    reason: str
    position: int
    text: str

class _SupportsIndex(Protocol):
    def __index__(self) -> int: ...

_Amount = Union[str, int, _SupportsIndex, Decimal]
_Case = str  # "title", "lower", "upper" or "sentence", in any letter case
_Ordinal = Optional[Literal["ke", "pertama", "short"]]

def words(
    amount: _Amount, *, rupiah: bool = ..., standard: bool = ..., case: _Case = ...,
    ordinal: _Ordinal = ...,
    strict: bool = ...
) -> str: ...
def nominal(
    amount: _Amount, *, rupiah: bool = ..., standard: bool = ..., case: _Case = ...,
    ordinal: _Ordinal = ...,
    strict: bool = ...
) -> str: ...
def problem(
    amount: _Amount, *, rupiah: bool = ..., standard: bool = ..., case: _Case = ...,
    ordinal: _Ordinal = ...,
    strict: bool = ...
) -> str: ...
def recordings(
    amount: _Amount, *, rupiah: bool = ..., standard: bool = ..., case: _Case = ...,
    ordinal: _Ordinal = ...,
    strict: bool = ...
) -> List[str]: ...
def number(words: str, /) -> Union[int, Decimal]: ...
