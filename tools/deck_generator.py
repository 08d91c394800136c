"""Random SPICE decks as designers and PDKs write them, each a small circuit that ngspice runs and
whose printed output shows every value the deck defines.

generate(seed) gives the files of one deck: {file name: text}, the deck itself being DECK_NAME.
The same seed gives the same deck. The decks use what a post-processor of parameters has to get
right: every function and operator of ngspice's expressions, unary minus around powers,
ternaries, comparisons and logic, every number form and scale suffix with unit letters after it,
names that are prefixes or whole names of functions in any letter case, .param chains in any
order with redefinitions, .lib sections in a file of their own (corner sections that read a
shared one), .include, subcircuit defaults with instance overrides, .func, B, E and G sources,
.model cards, PULSE sources, .tran, .meas and .if blocks, and parameter names written bare as
element values. A value is printed with 17 digits through a node voltage or a measurement.

Each expression is generated with an estimate of its value, and redrawn when that estimate is not
a finite number of sensible size, so that most decks run; the estimate follows ngspice only
roughly (precedence of a sign before a power, random functions), and a deck that ngspice does
not run is left for the runner to sort out.
"""

import random

from deck_expressions import (FUNCTIONS, RANDOM_FUNCTIONS, SUFFIXES, Invalid, checked,
                              power)
from deck_hierarchy import CELL_PARAM_NAMES, MOS_MODEL, Hierarchy

DECK_NAME = "deck.sp"
LIB_NAME = "models.lib"
INCLUDE_NAME = "params.inc"


# Names ngspice keeps for itself.
RESERVED_NAMES = {"ac"}
# signs: a sign right after an operator (2*-x, x^-y, c ? -x : y); function-names: parameters named
# as whole functions; random: the random functions; hex: hexadecimal numbers; bare-values: a
# parameter name written bare as a source's or a resistor's value; self-reference: a redefinition that reads
# the name's earlier value; blank-defaults: a cell's default written bare with blanks in it;
# spare-cells: a cell nothing places that reads names the deck defines nowhere, which ngspice
# never evaluates.
# ngspice reads signs after operators on source lines only. The value is the share of decks
# with the form.
RISKY_FEATURES = {"signs": 0.3, "function-names": 0.1, "random": 0.1, "hex": 0.25,
                  "bare-values": 0.25, "self-reference": 0.1, "blank-defaults": 0.2,
                  "spare-cells": 0.2}
# The share of decks whose values come from a hierarchy of cells placed in each other.
HIERARCHY_SHARE = 0.6
# Functions of B source expressions.
B_FUNCTIONS = ["sqrt", "sin", "cos", "tan", "atan", "sinh", "cosh", "tanh", "exp", "ln", "log",
               "log10", "abs", "pow", "pwr", "min", "max", "floor", "ceil", "nint", "sgn",
               "asinh"]

# Letters written after a number or its suffix: units (a lone F, M... after a bare number is a
# suffix itself, which is the point).
UNITS = ["V", "A", "F", "H", "s", "Hz", "ohm", "Ohm", "v", "sec", "F", "meter"]

PLAIN_NAMES = ["a", "b", "c", "x", "y", "z", "vdd", "vss", "wn", "wp", "lmin", "rload", "cl",
               "gain", "k1", "n_2", "_t", "vth0", "tox", "corner", "sel", "fast", "temp1",
               "ibias", "nf", "mult", "xw", "mi", "ni"]
# Prefixes of function names, and whole function names.
FUNCTION_LIKE_NAMES = ["s", "si", "sq", "ex", "ext", "lo", "l", "m", "ma", "po", "pw", "ab",
                       "at", "ta", "ce", "fl", "in", "ni", "sg", "co", "ac", "as", "ga", "un",
                       "li", "t", "te", "e", "sinx", "expo", "log1", "absv", "mini", "pwra",
                       "sqrt", "sin", "exp", "abs", "min", "max", "pow", "int", "sqr", "ln"]


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.seed = seed
        self.values = {}  # lower-case parameter name -> estimated value
        self.times = []  # names of parameters that hold times of a few nanoseconds
        self.used_names = set()
        self.params = []  # (name, text) in the order made
        self.functions = {}  # name -> (arguments, body text, estimate function)
        self.nodes = []  # node voltages to print
        self.counter = 0
        self.elements = []  # lines, or blocks of lines joined by line feeds
        self.func_lines = []
        self.models = []
        self.subckts = []
        self.measures = []
        self.control_measures = []
        self.vectors = []  # what else to print: values inside the instances of cells
        self.signs = False  # while making a source's value in a deck with signs after operators
        self.b_only = False  # while making what a B source reads: its functions only
        # Forms that make ngspice (or today's post-processor) stop on a whole deck: each deck
        # uses a few, so that most decks run and show other differences too.
        self.features = {f for f in RISKY_FEATURES if self.chance(RISKY_FEATURES[f])}

    # --- small pieces -------------------------------------------------------------------------
    def chance(self, p):
        return self.rng.random() < p

    def pick(self, items):
        return self.rng.choice(items)

    def next_id(self):
        self.counter += 1
        return self.counter

    def in_any_case(self, name):
        form = self.rng.random()
        if form < 0.6:
            return name
        if form < 0.8:
            return name.upper()
        return "".join(ch.upper() if self.chance(0.5) else ch for ch in name)

    def keyword(self, word):
        """A dot keyword as people write it: mostly lower case."""
        return word if self.chance(0.75) else word.upper() if self.chance(0.7) else \
            word[:2].upper() + word[2:]

    def new_name(self):
        pool = FUNCTION_LIKE_NAMES if self.chance(0.3) else PLAIN_NAMES
        if "function-names" not in self.features:
            pool = [n for n in pool if n not in FUNCTIONS and n not in RESERVED_NAMES]
        for _ in range(20):
            name = self.pick(pool)
            if self.chance(0.25):
                name += str(self.rng.randint(0, 9))
            if name.lower() not in self.used_names:
                self.used_names.add(name.lower())
                return name
        name = f"p{self.next_id()}"
        self.used_names.add(name)
        return name

    # --- numbers ------------------------------------------------------------------------------
    def mantissa(self):
        form = self.rng.random()
        whole = self.rng.choice([0, 1, 1, 2, 3, 4, 5, 10, 22, 47, 100, 330])
        frac = self.rng.randint(1, 999)
        if form < 0.3:
            return str(max(whole, 1)), float(max(whole, 1))
        if form < 0.55:
            text = f"{whole}.{frac}"
        elif form < 0.65:
            text = f".{frac}"
        elif form < 0.72:
            text = f"{max(whole, 1)}."
        else:
            exp = self.rng.randint(-3, 3)
            e = self.pick(["e", "E"])
            sign = "+" if exp >= 0 and self.chance(0.3) else ""
            text = f"{whole}.{frac}{e}{sign}{exp}" if self.chance(0.6) else f"{max(whole, 1)}{e}{exp}"
        return text, float(text)

    def number(self, scale=None):
        """A number as written in a deck, and its value. scale: a suffix to use."""
        if "hex" in self.features and self.chance(0.1) and scale is None:
            value = self.rng.randint(1, 255)
            return self.pick(["0x", "0X"]) + format(value, self.pick(["x", "X"])), float(value)
        text, value = self.mantissa()
        suffix = scale
        if suffix is None and self.chance(0.45):
            suffix = self.pick(SUFFIXES)[0]
        if suffix:
            factor = dict(SUFFIXES)[suffix]
            written = suffix if self.chance(0.5) else suffix.upper() if self.chance(0.6) else \
                suffix.capitalize()
            text += written
            value *= factor
            if self.chance(0.2):
                text += self.pick(UNITS)
        elif self.chance(0.08):
            # A unit after a bare number: a letter that is a suffix scales, others are ignored.
            unit = self.pick(UNITS)
            text += unit
            value *= dict(SUFFIXES).get(unit.lower()[:3] if unit.lower().startswith("meg")
                                        else unit.lower()[:1], 1.0)
        return text, value

    # --- expressions --------------------------------------------------------------------------
    def name_ref(self, names):
        name = self.pick(names)
        return self.in_any_case(name), self.values[name.lower()]

    def expression(self, names, depth=3, local=None):
        """Text and estimated value of an expression over the parameter names (and the local
        names of a function or subcircuit, which shadow them)."""
        for _ in range(30):
            try:
                return self.term(names, depth, local or {})
            except (Invalid, ValueError, OverflowError, ZeroDivisionError):
                continue
        return self.number()

    def leaf(self, names, local):
        pool = list(local) + names
        if pool and self.chance(0.65):
            name = self.pick(pool)
            value = local[name] if name in local else self.values[name.lower()]
            return self.in_any_case(name), value
        return self.number()

    def term(self, names, depth, local):
        if depth <= 0 or self.chance(0.2):
            return self.leaf(names, local)
        kind = self.rng.random()
        sub = lambda: self.term(names, depth - 1, local)  # noqa: E731
        if kind < 0.30:
            op = self.pick(["+", "-", "*", "/", "+", "*"])
            (a, va), (b, vb) = sub(), sub()
            value = {"+": lambda: va + vb, "-": lambda: va - vb, "*": lambda: va * vb,
                     "/": lambda: va / vb}[op]()
            text = f"{a}{op}{b}" if self.chance(0.5) else f"{a} {op} {b}"
            return self.maybe_paren(text, checked(value))
        if kind < 0.42:
            return self.power_form(names, depth, local)
        if kind < 0.62:
            return self.call(names, depth, local)
        if self.b_only and kind < 0.86:
            kind = 0.9
        if kind < 0.72:
            (c, vc), (a, va), (b, vb) = self.condition(names, depth, local), sub(), sub()
            return f"({c} ? {a} : {b})" if self.chance(0.7) else f"({c}?{a}:{b})", va if vc else vb
        if kind < 0.80:
            return self.condition(names, depth, local)
        if kind < 0.86 and self.functions:
            name = self.pick(list(self.functions))
            params, _, estimate = self.functions[name]
            args = [sub() for _ in params]
            return (f"{self.in_any_case(name)}({', '.join(a for a, _ in args)})",
                    checked(estimate(*[v for _, v in args])))
        if kind < 0.93:
            a, va = sub()
            if not self.signs or a.startswith("-"):
                return f"(-{a})", -va
            return f"-{a}", -va
        a, va = sub()
        return f"({a})", va

    def maybe_paren(self, text, value):
        return (f"({text})", value) if self.chance(0.6) else (text, value)

    def power_form(self, names, depth, local):
        """Powers with signs around them, as ngspice reads them and people misread them."""
        base, vbase = self.leaf(names, local)
        exponent, vexp = self.pick([("2", 2.0), ("3", 3.0), ("0.5", 0.5), ("-1", -1.0),
                                    ("2.5", 2.5)])
        if self.chance(0.3):
            exponent, vexp = self.leaf(names, local)
            if abs(vexp) > 4:
                raise Invalid()
        op = "**" if self.chance(0.25) else "^"
        other, vother = self.leaf(names, local)
        form = self.rng.randint(0, 7)
        if not self.signs:
            form = self.pick([4, 5, 7])
        vpow = power(abs(vbase), vexp)
        if form == 0:
            return f"-{base}{op}{exponent}", -vpow
        if form == 1:
            return f"{other}*-{base}{op}{exponent}", checked(-vother * vpow)
        if form == 2:
            return f"{other}{op}-{exponent}", power(abs(vother), -vexp)
        if form == 3:
            return f"{base}/-{other}+1", checked(-vbase / vother + 1)
        if form == 4:
            return f"({base}){op}{exponent}", vpow
        if form == 5:
            return f"{base}{op}{exponent}{op}2", power(vpow, 2)
        if form == 6:
            return f"{other}^-{base}*2", checked(2 * power(abs(vother), -vbase))
        return f"{base}{op}{exponent}", vpow

    def condition(self, names, depth, local):
        sub = lambda: self.term(names, max(depth - 2, 0), local)  # noqa: E731
        (a, va), (b, vb) = sub(), sub()
        op = self.pick(["==", "!=", "<", ">", "<=", ">="])
        value = {"==": va == vb, "!=": va != vb, "<": va < vb, ">": va > vb, "<=": va <= vb,
                 ">=": va >= vb}[op]
        text = f"{a}{op}{b}" if self.chance(0.5) else f"{a} {op} {b}"
        if self.chance(0.25):
            (c, vc), (d, vd) = sub(), sub()
            join = self.pick(["&&", "||"])
            other = vc > vd
            text = f"({text}) {join} ({c}>{d})"
            value = (value and other) if join == "&&" else (value or other)
        elif self.chance(0.1):
            text, value = f"!({text})", not value
        return f"({text})", float(value)

    def call(self, names, depth, local):
        name = self.pick(B_FUNCTIONS if self.b_only else
                         [n for n in FUNCTIONS
                          if n not in RANDOM_FUNCTIONS or "random" in self.features])
        arity, function = FUNCTIONS[name]
        args = [self.term(names, depth - 1, local) for _ in range(arity)]
        if name in RANDOM_FUNCTIONS:
            args[-1] = self.pick([("1", 1.0), ("3", 3.0)])
        value = function(*[v for _, v in args])
        spaced = ", " if self.chance(0.4) else ","
        return f"{self.in_any_case(name)}({spaced.join(a for a, _ in args)})", checked(value)

    def ranged(self, names, low, high, local=None):
        """An expression whose estimate lies between low and high, else a plain number there."""
        for _ in range(40):
            text, value = self.expression(names, 2, local)
            if low <= abs(value) <= high:
                return (text, value) if value > 0 else (f"abs({text})", abs(value))
        value = self.rng.uniform(low, high)
        return repr(round(value, 3)) if value >= 1e-3 else f"{value:.3e}", value

    def braced(self, text):
        """An expression as an element value: in braces, or in single quotes."""
        return f"'{text}'" if self.chance(0.15) else f"{{{text}}}"

    # --- parameters ---------------------------------------------------------------------------
    def make_params(self):
        count = self.rng.randint(3, 9)
        for _ in range(count):
            name = self.new_name()
            known = [n for n, _ in self.params]
            if not known or self.chance(0.3):
                text, value = self.number()
            else:
                text, value = self.expression(known, self.rng.randint(1, 3))
            self.values[name.lower()] = value
            self.params.append((name, text))
        for _ in range(self.rng.randint(1, 2)):
            name = self.new_name()
            text, value = self.number("n")
            value = self.rng.uniform(1, 4) * 1e-9
            text = f"{value * 1e9:.3g}" + self.pick(["n", "N", "ns", "nS", "e-9"])
            self.values[name.lower()] = float(text.lower().replace("ns", "n").replace("n", "e-9")
                                              .replace("e-9e-9", "e-9"))
            self.params.append((name, text))
            self.times.append(name)

    def param_value(self, text):
        """How a parameter's value is written: braced, quoted or bare."""
        if any(ch.isalpha() for ch in text.replace("e", "").replace("E", "")) or \
                any(op in text for op in "+*/^?<>=!(") or "-" in text[1:]:
            return self.braced(text) if self.chance(0.9) else text
        return text

    def param_lines(self, params, keyword=".param"):
        """Lines defining the parameters: several to a line at times, continued with '+'."""
        lines = []
        i = 0
        while i < len(params):
            take = self.rng.randint(1, 3)
            group = params[i:i + take]
            i += take
            words = [f"{n}={self.param_value(t)}" if self.chance(0.85) else
                     f"{n} = {self.param_value(t)}" for n, t in group]
            if len(words) > 1 and self.chance(0.3):
                lines.append(self.keyword(keyword) + " " + words[0])
                lines.extend("+ " + w for w in words[1:])
            else:
                lines.append(self.keyword(keyword) + " " + " ".join(words))
        return lines

    def redefinitions(self):
        """Later .param lines that give a name another value, by a ternary as a testbench's
        switch does, or by a plain number."""
        lines = []
        names = [n for n, _ in self.params if n not in self.times]
        for _ in range(self.rng.randint(0, 2)):
            if not names:
                break
            name = self.pick(names)
            # Names made before this one only: a later one may read it, closing a cycle.
            others = names[:names.index(name)]
            if "self-reference" in self.features:
                others.append(name)
            if not others:
                text, value = self.number()
            elif self.chance(0.6):
                c, vc = self.condition(others, 1, {})
                (a, va), (b, vb) = self.expression(others, 1), self.expression(others, 1)
                text, value = f"{c} ? {a} : {b}", va if vc else vb
            else:
                text, value = self.expression(others, 2)
            lines.append(f"{self.keyword('.param')} {self.in_any_case(name)}={self.braced(text)}")
            self.values[name.lower()] = value
        return lines

    # --- what shows the values ----------------------------------------------------------------
    def node(self):
        name = f"n{self.next_id()}"
        self.nodes.append(name)
        return name

    def show_params(self):
        """A source per parameter, its name written bare or in braces."""
        for name, _ in self.params:
            node = self.node()
            ref = self.in_any_case(name)
            form = self.rng.randint(0 if "bare-values" in self.features else 2, 5)
            if form == 0:
                self.elements.append(f"V{node} {node} 0 {ref}")
            elif form == 1:
                self.elements.append(f"V{node} {node} 0 DC {ref}")
            elif form == 2:
                self.elements.append(f"V{node} {node} 0 dc {{{ref}}}")
            elif form == 3 and abs(self.values[name.lower()]) > 1e-3:
                bare = "bare-values" in self.features and self.chance(0.5)
                self.elements.append(f"R{node} {node} 0 {ref if bare else '{' + ref + '}'}")
                self.elements.append(f"I{node} 0 {node} 1")
            else:
                self.elements.append(f"V{node} {node} 0 {{{ref}}}")

    def element(self, names):
        node = self.node()
        kind = self.rng.random()
        if kind < 0.3:
            self.signs = "signs" in self.features
            text, _ = self.expression(names)
            self.signs = False
            dc = self.pick(["", "DC ", "dc "])
            self.elements.append(f"V{node} {node} 0 {dc}{self.braced(text)}")
        elif kind < 0.45:
            text, _ = self.b_expression(names)
            eq = self.pick(["V=", "V = ", "v="])
            self.elements.append(f"B{node} {node} 0 {eq}{text if self.chance(0.7) else '{' + text + '}'}")
        elif kind < 0.6:
            text, _ = self.expression(names)
            self.elements.append(f"E{node} {node} 0 nref 0 {self.braced(text)}")
        elif kind < 0.72:
            text, _ = self.expression(names)
            self.elements.append(f"G{node} 0 {node} nref 0 {self.braced(text)}")
            self.elements.append(f"R{node} {node} 0 1")
        elif kind < 0.85:
            text, _ = self.ranged(names, 1e-2, 1e9)
            self.elements.append(f"R{node} {node} 0 {self.braced(text)}")
            self.elements.append(f"I{node} 0 {node} 1")
        else:
            self.diode(names, node)

    def b_expression(self, names):
        """A B source expression: parameters written bare, the functions B sources know."""
        for _ in range(30):
            try:
                return self.b_term(names, 3)
            except (Invalid, ValueError, OverflowError, ZeroDivisionError):
                continue
        return self.number()

    def b_term(self, names, depth):
        if depth <= 0 or self.chance(0.25):
            return self.leaf(names, {})
        kind = self.rng.random()
        if kind < 0.45:
            op = self.pick(["+", "-", "*", "/"])
            (a, va), (b, vb) = self.b_term(names, depth - 1), self.b_term(names, depth - 1)
            value = {"+": va + vb, "-": va - vb, "*": va * vb}.get(op) if op != "/" else va / vb
            return f"({a}{op}{b})", checked(value)
        if kind < 0.75:
            name = self.pick(B_FUNCTIONS)
            arity, function = FUNCTIONS[name]
            args = [self.b_term(names, depth - 1) for _ in range(arity)]
            return (f"{self.in_any_case(name)}({','.join(a for a, _ in args)})",
                    checked(function(*[v for _, v in args])))
        if kind < 0.85:
            (a, va), (b, vb) = self.b_term(names, depth - 1), self.b_term(names, depth - 1)
            return f"({a} > {b} ? {a} : {b})", max(va, vb)
        return self.power_form(names, depth, {})

    def diode(self, names, node):
        model = f"dm{self.next_id()}"
        isat, _ = self.pick([("1e-14", 0), ("10f", 0), ("2.5e-15", 0), ("1.2E-13", 0),
                             ("0.1p", 0)])
        if self.chance(0.4):
            isat = "{" + isat + "*" + self.ranged(names, 0.5, 4)[0] + "}"
        n, _ = self.ranged(names, 0.8, 2.5)
        self.models.append(f"{self.keyword('.model')} {model} D is={isat} n={self.braced(n)}"
                           + (f" rs={self.braced(self.ranged(names, 0.1, 100)[0])}"
                              if self.chance(0.5) else ""))
        self.elements.append(f"D{node} {node} 0 {model}")
        self.elements.append(f"I{node} 0 {node} 1m")

    def functions_and_uses(self, names):
        for _ in range(self.rng.randint(0, 2)):
            fname = self.new_name() if self.chance(0.3) else f"f{self.next_id()}"
            args = self.rng.sample(["x", "y", "u", "w", "q", "arg"], self.rng.randint(1, 2))
            probe = {a: 1.5 for a in args}
            # A B source that calls the function reads its body.
            self.b_only = True
            body, _ = self.expression(names, 2, probe)
            self.b_only = False
            shown = self.keyword(".func")

            def estimate(*values, body_args=args, body=body):
                return self.estimate(body, dict(zip(body_args, values)))
            self.functions[fname] = (args, body, estimate)
            self.func_lines.append(f"{shown} {fname}({','.join(args)}) {self.braced(body)}"
                                 if self.chance(0.8) else f"{shown} {fname}({','.join(args)}) = "
                                 f"{{{body}}}")
            # A call in a source, in braces and in a B source.
            node = self.node()
            call_args = [self.expression(names, 1)[0] for _ in args]
            self.elements.append(f"V{node} {node} 0 {{{fname}({', '.join(call_args)})}}")
            node = self.node()
            self.elements.append(f"B{node} {node} 0 V={fname}({','.join(call_args)})")

    def estimate(self, text, local):
        """A function body's value is not estimated: any finite value will do."""
        return 1.0

    def subcircuit(self, names):
        sub = f"sub{self.next_id()}"
        formals = self.rng.sample(["w", "l", "m", "nf", "r", "k", "vd", "sc"],
                                  self.rng.randint(1, 3))
        local = {}
        defaults = []
        for formal in formals:
            text, value = (self.number() if not local or self.chance(0.5)
                           else self.expression(list(names), 2, dict(local)))
            local[formal] = value
            defaults.append(f"{formal}={self.param_value(text)}")
        ports = [f"o{i}" for i in range(len(formals) + 1)]
        header = f"{self.keyword('.subckt')} {sub} {' '.join(ports)} " + \
            ("params: " if self.chance(0.3) else "") + " ".join(defaults)
        body = []
        for i, formal in enumerate(formals):
            body.append(f"V{i} {ports[i]} 0 {self.in_any_case(formal) if self.chance(0.2) else '{' + formal + '}'}")
        text, _ = self.expression(names, 2, dict(local))
        body.append(f"V{len(formals)} {ports[-1]} 0 {self.braced(text)}")
        self.subckts.append([header] + body + [self.keyword(".ends") + (f" {sub}" if self.chance(0.5) else "")])
        for _ in range(self.rng.randint(1, 2)):
            nodes = [self.node() for _ in ports]
            overrides = []
            for formal in formals:
                if self.chance(0.5):
                    text, _ = self.expression(names, 2)
                    overrides.append(f"{formal}={self.param_value(text)}")
            self.elements.append(f"X{nodes[0]} {' '.join(nodes)} {sub} {' '.join(overrides)}".rstrip())

    def if_block(self, names):
        node = self.node()
        lines = []
        for i, keyword in enumerate([".if", ".elseif", ".else"][: self.rng.randint(2, 3)]):
            if keyword == ".else":
                lines.append(self.keyword(".else"))
            else:
                cond, _ = self.condition(names, 2, {})
                lines.append(f"{self.keyword(keyword)} {cond}" if cond.startswith("(")
                             else f"{self.keyword(keyword)} ({cond})")
            text, _ = self.expression(names, 2)
            lines.append(f"V{node} {node} 0 {self.braced(text)}")
        if len(lines) == 4 and self.chance(0.5):
            lines += [self.keyword(".else"), f"V{node} {node} 0 {self.number()[0]}"]
        lines.append(self.keyword(".endif"))
        self.elements.append("\n".join(lines))

    def pulse(self, names):
        node = self.node()

        def level():
            return "{" + self.expression(names, 2)[0] + "}"

        def time():
            if self.times and self.chance(0.5):
                name = self.in_any_case(self.pick(self.times))
                return self.pick(
                    ["{%s}", "{%s*2}", "{%s+0.5n}", "{max(%s,1n)}", "{%s/2}"]) % name
            return self.pick(["1n", "0.5n", "2ns", "1e-9", "1.5N", ".5n", "1000p", "0"])

        args = [level(), level(), time(), time(), time(), time(), "20n"]
        if self.chance(0.3):
            args[6] = "{" + str(self.rng.randint(15, 30)) + "n}"
        self.elements.append(f"V{node} {node} 0 PULSE({' '.join(args)})")
        self.elements.append(f"R{node} {node} 0 1k")
        at = self.pick(["3.5n", "7n", "9.25n", "12n"])
        self.control_measures.append(f"meas tran c{node} find v({node}) at={at}")
        if self.times and self.chance(0.5):
            when = "{" + self.in_any_case(self.pick(self.times)) + "*2}"
        else:
            when = self.pick(["4n", "6.5n", "1e-8"])
        self.measures.append(f"{self.keyword('.meas')} tran m{node} find v({node}) at={when}")
        if self.chance(0.3):
            self.measures.append(f"{self.keyword('.meas')} tran x{node} max v({node})")
            self.measures.append(f"{self.keyword('.meas')} tran y{node} param='x{node}*2'")

    # --- the deck -----------------------------------------------------------------------------
    def lib_file(self, lib_params, corner_params, cells, corner_cells=((), ())):
        """A corner library: the chosen corner's section sets its parameters and reads the
        shared section of the same file, which holds the cells given too; another corner sets
        them otherwise. corner_cells: the lines of cells of the chosen corner, and of the
        same cells as the other corners define them. At times a second section of the chosen
        corner's name follows, which ngspice does not read (it reads the first only)."""
        corner, other = self.rng.sample(["tt", "ff", "ss", "sf", "fs"], 2)
        lines = [f"* corner library {self.seed}"]
        ours, theirs = corner_cells

        def other_values():
            return self.param_lines([(n, self.number()[0]) for n, _ in corner_params]) + \
                list(theirs) + [f".lib '{LIB_NAME}' base"]
        sections = {
            corner: self.param_lines(corner_params) + list(ours) + [f".lib '{LIB_NAME}' base"]
            if self.chance(0.7) else self.param_lines(corner_params) + list(ours) + [
                f".lib {LIB_NAME} base"],
            other: other_values(),
            "base": self.param_lines(lib_params) + cells,
        }
        order = list(sections)
        self.rng.shuffle(order)
        if self.chance(0.25):
            sections[corner + " "] = other_values()
            order.append(corner + " ")
        for section in order:
            lines.append(f".lib {section.strip()}")
            lines.extend(sections[section])
            lines.append(f".endl {section.strip()}" if self.chance(0.7) else ".endl")
        return "\n".join(lines) + "\n", corner

    def make_cell_params(self):
        """Global parameters named as the cells name theirs, which the cells then shadow."""
        for _ in range(self.rng.randint(2, 4)):
            name = self.pick([n for n in CELL_PARAM_NAMES if n not in self.used_names] or ["w0"])
            self.used_names.add(name)
            known = [n for n, _ in self.params]
            if self.chance(0.6):
                text, value = self.number()
                if not 1e-3 <= abs(value) <= 1e3:
                    text, value = str(self.rng.randint(1, 9)), None
                    value = float(text)
            else:
                text, value = self.expression(known, 2)
            self.values[name] = value
            self.params.append((name, text))

    def generate(self):
        self.make_params()
        hierarchy = Hierarchy(self) if self.chance(HIERARCHY_SHARE) else None
        if hierarchy:
            self.make_cell_params()
        names = [n for n, _ in self.params]
        files = {}
        head = []
        params = list(self.params)
        # Some parameters live in a corner library, some in an included file; the library's
        # sections are written once the cells they may hold are known.
        library = None
        if len(params) > 3 and self.chance(0.5):
            self.rng.shuffle(params)
            cut = self.rng.randint(1, len(params) // 2)
            corner_params = [p for p in params[:cut]]
            lib_params = params[cut: cut + self.rng.randint(1, 3)]
            params = params[cut + len(lib_params):]
            library = (lib_params, corner_params)
            quote = self.pick(["'", '"', ""])
            head.append(None)  # the .lib line, once the corner is chosen
        include = None
        if len(params) > 2 and self.chance(0.25):
            include = params[:2]
            params = params[2:]
            quote_inc = self.pick(["'", ""])
            head.append(f"{self.keyword('.include')} {quote_inc}{INCLUDE_NAME}{quote_inc}")
        self.rng.shuffle(params)
        param_lines = self.param_lines(params)
        redefinitions = self.redefinitions()

        # A deck with cells has fewer other forms, so that fewer of its decks stop on them.
        self.show_params()
        for _ in range(self.rng.randint(0, 2) if hierarchy else self.rng.randint(2, 6)):
            self.element(names)
        if not hierarchy or self.chance(0.5):
            self.functions_and_uses(names)
        if self.chance(0.2 if hierarchy else 0.6):
            self.subcircuit(names)
        if self.chance(0.2 if hierarchy else 0.4):
            self.if_block(names)
        for _ in range(self.rng.randint(0, 1 if hierarchy else 2)):
            self.pulse(names)
        library_cells, included_cells, deck_cells, corner_cells = [], [], [], ((), ())
        if hierarchy:
            library_cells, included_cells, deck_cells, corner_cells = self.place_hierarchy(
                hierarchy, library is not None, include is not None)

        if library:
            text, corner = self.lib_file(*library, library_cells, corner_cells)
            files[LIB_NAME] = text
            # ngspice finds a section whatever the case its name is written in.
            section = corner.upper() if self.chance(0.2) else corner
            head[head.index(None)] = f"{self.keyword('.lib')} {quote}{LIB_NAME}{quote} {section}"
        if include:
            files[INCLUDE_NAME] = "* included parameters\n" + "\n".join(
                self.param_lines(include) + included_cells) + "\n"

        # Elements in any order; a block of lines (.if, a source with its load) stays whole.
        body = list(self.elements)
        self.rng.shuffle(body)
        body = self.func_lines + body
        late = []
        # The last .param line at times after the elements; not a '+' line, which goes on the
        # line before it.
        if param_lines and self.chance(0.3) and not param_lines[-1].startswith("+"):
            late = param_lines[-1:]
            param_lines = param_lines[:-1]
        title = f"* random deck {self.seed}" + (f", cells {hierarchy.depth} deep" if hierarchy
                                                else "")
        lines = [title] + head + param_lines + redefinitions
        lines += ["Vref nref 0 1"] + body + late
        for sub in self.subckts:
            lines += sub
        lines += deck_cells
        lines += self.models
        if self.control_measures or self.measures:
            step = self.pick(["0.1n", "{0.1n}", "100p", "0.1ns"])
            lines.append(f"{self.keyword('.tran')} {step} 20n")
            lines += self.measures
        else:
            # ngspice -b exits with 1 after a deck that asks for no analysis.
            lines.append(self.keyword(".op"))
        lines += self.control()
        files[DECK_NAME] = "\n".join(self.spaced(line) for line in lines) + "\n"
        return files

    def place_hierarchy(self, hierarchy, library, include):
        """Builds the cells and places them; gives the lines of the cells that go into the
        library's shared section, into the included file and into the deck."""
        hierarchy.build()
        vectors, measured = hierarchy.expand()
        self.vectors += vectors
        for i, node in enumerate(measured):
            at = self.pick(["3.5n", "7n", "9.25n", "12n"])
            self.measures.append(f"{self.keyword('.meas')} tran h{i} find v({node}) at={at}")
        self.elements += [instance_line for instance_line in
                          (hierarchy.instance_line(i) for i in hierarchy.top)]
        self.elements += hierarchy.top_lines
        if hierarchy.uses_mos:
            self.models.append(f"{self.keyword('.model')} {MOS_MODEL} nmos level=1")
        leaf_cells = hierarchy.leaf_cells()
        corner_cells = ((), ())
        if library and leaf_cells and self.chance(0.4):
            # A cell each corner defines its own way, as PDKs keep a file of cells per corner.
            cell = leaf_cells.pop(self.rng.randrange(len(leaf_cells)))
            lines = hierarchy.cell_lines(cell)
            corner_cells = (lines, other_definition(lines))
        leaves = [line for cell in leaf_cells for line in hierarchy.cell_lines(cell)]
        cells = [line for cell in hierarchy.mid_cells() for line in hierarchy.cell_lines(cell)]
        where = self.rng.random()
        if library and where < 0.5:
            return leaves, [], cells, corner_cells
        if include and where < 0.8:
            return [], leaves, cells, corner_cells
        return [], [], leaves + cells, corner_cells

    def spaced(self, line):
        """A line as typed: at times tabs or more blanks between its first words, or an end-of-line
        comment on an element."""
        if line.startswith(("*", ".control", ".endc", "print", "set ", "meas ", "op", "tran ")):
            return line
        if self.chance(0.1):
            first, _, rest = line.partition(" ")
            line = first + self.pick(["\t", "  ", " \t"]) + rest
        if line[:1].isalpha() and self.chance(0.08):
            line += self.pick(["  $ a comment", " ; load"])
        return line

    def control(self):
        lines = [".control", "set numdgt=17", "op"]
        shown = [f"v({n})" for n in self.nodes] + self.vectors
        for i in range(0, len(shown), 8):
            lines.append("print " + " ".join(shown[i:i + 8]))
        if self.control_measures:
            lines.append("tran 0.1n 20n")
            lines += self.control_measures
            lines.append("print " + " ".join(m.split()[2] for m in self.control_measures))
        return lines + [".endc", ".end"]


def other_definition(lines):
    """A cell of the same name as another corner defines it: the last default of its first line
    and its body .params left out, so that its names differ."""
    head = lines[0].split()
    if "=" in head[-1]:
        head = head[:-1]
    body = [line for line in lines[1:-1]
            if not line.startswith("+") and not line.lower().startswith(".param")]
    return [" ".join(head)] + body + [lines[-1]]


def generate(seed):
    return Generator(seed).generate()


def is_hierarchical(files):
    """Whether a deck of the generator places cells in cells (its title says how deep)."""
    return ", cells " in files.get(DECK_NAME, "").split("\n", 1)[0]


if __name__ == "__main__":
    import sys
    for name, text in generate(int(sys.argv[1] if len(sys.argv) > 1 else 1)).items():
        print(f"===== {name}")
        print(text, end="")
