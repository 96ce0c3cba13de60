"""Which face each key of the icon's 4 x 4 key grid wears.

Contract: key_kind(row, column) names the key's colour family ("key" for a
digit, "op" for an operator, "eq" for the equals key), rows and columns
counted from the top left; OPERATORS lists the right-hand column's symbols
from the top down. The right-hand column holds the operators, its foot the
"=" key, whose warm colour is the one accent of the icon.

Example:
    key_kind(3, 3)  # "eq"
"""

OPERATORS = ("/", "X", "-", "=")


def key_kind(row, column):
    if column == 3:
        return "eq" if row == 3 else "op"
    return "key"
