"""Values of the expressions the random decks write: the functions ngspice knows, the numbers with
their scale suffixes, and an evaluator of expression texts that the deck generator uses to tell
whether an expression it wrote has a sensible value where ngspice will evaluate it.

The evaluator follows ngspice only roughly (a sign before a power binds looser than the power, the
random functions give their nominal value); it has to keep most decks running, not to predict
what they print."""

import math
import re


class Invalid(Exception):
    """An expression whose value is not a finite number of sensible size."""


class Undefined(Invalid):
    """An expression that reads a name nothing defines where it is evaluated."""


def checked(value, limit=1e12):
    if isinstance(value, complex) or not math.isfinite(value) or abs(value) > limit:
        raise Invalid()
    return float(value)


def nint(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def power(a, b):
    if a < 0 and b != int(b):
        raise Invalid()
    if a == 0 and b < 0:
        raise Invalid()
    return checked(math.pow(a, b))


def sign(x):
    return (x > 0) - (x < 0)


def domain(check, function):
    def guarded(*args):
        if not check(*args):
            raise Invalid()
        return checked(function(*args))
    return guarded


ANY = lambda *args: True  # noqa: E731

# Functions of brace expressions: name -> (arity, value). The random ones are estimated by their
# nominal value.
FUNCTIONS = {
    "sqrt": (1, domain(lambda x: x >= 0, math.sqrt)),
    "sin": (1, domain(ANY, math.sin)),
    "cos": (1, domain(ANY, math.cos)),
    "tan": (1, domain(lambda x: abs(math.cos(x)) > 1e-3, math.tan)),
    "asin": (1, domain(lambda x: -1 <= x <= 1, math.asin)),
    "acos": (1, domain(lambda x: -1 <= x <= 1, math.acos)),
    "atan": (1, domain(ANY, math.atan)),
    "arctan": (1, domain(ANY, math.atan)),
    "sinh": (1, domain(lambda x: abs(x) < 25, math.sinh)),
    "cosh": (1, domain(lambda x: abs(x) < 25, math.cosh)),
    "tanh": (1, domain(ANY, math.tanh)),
    "asinh": (1, domain(ANY, math.asinh)),
    "acosh": (1, domain(lambda x: x >= 1, math.acosh)),
    "atanh": (1, domain(lambda x: -1 < x < 1, math.atanh)),
    "exp": (1, domain(lambda x: x < 25, math.exp)),
    "ln": (1, domain(lambda x: x > 0, math.log)),
    "log": (1, domain(lambda x: x > 0, math.log)),
    "log10": (1, domain(lambda x: x > 0, math.log10)),
    "abs": (1, domain(ANY, abs)),
    "sqr": (1, domain(ANY, lambda x: x * x)),
    "int": (1, domain(ANY, math.trunc)),
    "nint": (1, domain(ANY, nint)),
    "floor": (1, domain(ANY, math.floor)),
    "ceil": (1, domain(ANY, math.ceil)),
    "sgn": (1, domain(ANY, sign)),
    "pow": (2, power),
    "pwr": (2, lambda a, b: checked(sign(a) * math.pow(abs(a), b)) if a or b >= 0 else power(a, b)),
    "min": (2, domain(ANY, min)),
    "max": (2, domain(ANY, max)),
    "ternary_fcn": (3, domain(ANY, lambda c, a, b: a if c else b)),
    "agauss": (3, domain(ANY, lambda nom, var, sigma: nom)),
    "gauss": (3, domain(ANY, lambda nom, var, sigma: nom)),
    "aunif": (2, domain(ANY, lambda nom, var: nom)),
    "unif": (2, domain(ANY, lambda nom, var: nom)),
}
RANDOM_FUNCTIONS = {"agauss", "gauss", "aunif", "unif"}

SUFFIXES = [("t", 1e12), ("g", 1e9), ("meg", 1e6), ("k", 1e3), ("m", 1e-3), ("u", 1e-6),
            ("n", 1e-9), ("p", 1e-12), ("f", 1e-15), ("mil", 25.4e-6)]

NUMBER = re.compile(r"0[xX][0-9a-fA-F]+|(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?([A-Za-z]*)")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
OPERATORS = ["**", "==", "!=", "<=", ">=", "&&", "||", "^", "*", "/", "+", "-", "<", ">", "!",
             "?", ":", "(", ")", ","]


def number_value(text):
    """The value of a number as written, scale suffix and unit letters included."""
    match = NUMBER.fullmatch(text)
    if not match:
        raise ValueError(f"not a number: {text}")
    if match.group(1) is None:
        return float(int(text, 16))
    value = float(match.group(1) + (match.group(2) or ""))
    letters = match.group(3).lower()
    scale = dict(SUFFIXES)
    if letters.startswith(("meg", "mil")):
        return value * scale[letters[:3]]
    return value * scale.get(letters[:1], 1.0)


def is_number(text):
    return NUMBER.fullmatch(text) is not None


def tokens(text):
    """The numbers, names and operators of an expression."""
    found, i = [], 0
    while i < len(text):
        if text[i].isspace():
            i += 1
            continue
        match = NUMBER.match(text, i) if text[i].isdigit() or text[i] == "." else None
        if match and match.end() > i:
            found.append(("number", match.group(0)))
            i = match.end()
            continue
        match = NAME.match(text, i)
        if match:
            found.append(("name", match.group(0)))
            i = match.end()
            continue
        for op in OPERATORS:
            if text.startswith(op, i):
                found.append(("op", op))
                i += len(op)
                break
        else:
            raise ValueError(f"cannot read {text[i:]!r}")
    return found


def names_read(text):
    """The lower-case names an expression reads (not the functions it calls)."""
    words = tokens(text)
    return {value.lower() for i, (kind, value) in enumerate(words)
            if kind == "name" and not (i + 1 < len(words) and words[i + 1] == ("op", "("))}


class Evaluator:
    """Evaluates an expression text; lookup(lower-case name) gives a name's value or raises
    Undefined, functions maps the lower-case names of .func definitions to (arguments, body)."""

    def __init__(self, lookup, functions=None):
        self.lookup = lookup
        self.functions = functions or {}

    def value(self, text):
        self.words = tokens(text)
        self.at = 0
        result = self.ternary()
        if self.at != len(self.words):
            raise Invalid()
        return result

    def peek(self):
        return self.words[self.at][1] if self.at < len(self.words) and \
            self.words[self.at][0] == "op" else None

    def take(self, op):
        if self.peek() != op:
            raise Invalid()
        self.at += 1

    def ternary(self):
        condition = self.binary(0)
        if self.peek() != "?":
            return condition
        self.at += 1
        yes = self.ternary()
        self.take(":")
        no = self.ternary()
        return yes if condition else no

    LEVELS = [("||",), ("&&",), ("==", "!=", "<", ">", "<=", ">="), ("+", "-"), ("*", "/")]

    def binary(self, level):
        if level == len(self.LEVELS):
            return self.unary()
        left = self.binary(level + 1)
        while self.peek() in self.LEVELS[level]:
            op = self.peek()
            self.at += 1
            right = self.binary(level + 1)
            left = self.apply(op, left, right)
        return left

    @staticmethod
    def apply(op, a, b):
        if op == "/" and b == 0:
            raise Invalid()
        return checked({"||": lambda: float(bool(a) or bool(b)),
                        "&&": lambda: float(bool(a) and bool(b)),
                        "==": lambda: float(a == b), "!=": lambda: float(a != b),
                        "<": lambda: float(a < b), ">": lambda: float(a > b),
                        "<=": lambda: float(a <= b), ">=": lambda: float(a >= b),
                        "+": lambda: a + b, "-": lambda: a - b, "*": lambda: a * b,
                        "/": lambda: a / b}[op]())

    def unary(self):
        op = self.peek()
        if op in ("-", "+", "!"):
            self.at += 1
            value = self.unary()
            return -value if op == "-" else float(not value) if op == "!" else value
        return self.power()

    def power(self):
        base = self.primary()
        if self.peek() in ("^", "**"):
            self.at += 1
            return power(base, self.unary())
        return base

    def primary(self):
        if self.at >= len(self.words):
            raise Invalid()
        kind, word = self.words[self.at]
        self.at += 1
        if kind == "number":
            return number_value(word)
        if kind == "op" and word == "(":
            value = self.ternary()
            self.take(")")
            return value
        if kind != "name":
            raise Invalid()
        if self.peek() != "(":
            return self.lookup(word.lower())
        self.at += 1
        args = []
        while self.peek() != ")":
            args.append(self.ternary())
            if self.peek() == ",":
                self.at += 1
        self.at += 1
        return self.call(word.lower(), args)

    def call(self, name, args):
        if name in self.functions:
            params, body = self.functions[name]
            if len(params) != len(args):
                raise Invalid()
            local = dict(zip((p.lower() for p in params), args))
            outer = self.lookup
            inner = Evaluator(lambda key: local[key] if key in local else outer(key),
                              self.functions)
            return inner.value(body)
        if name not in FUNCTIONS or FUNCTIONS[name][0] != len(args):
            raise Invalid()
        return FUNCTIONS[name][1](*args)
