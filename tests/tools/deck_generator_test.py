"""The random deck generator: its hierarchies, and the model of ngspice's scopes it checks their
values with. The values ngspice prints for the cases below were read from ngspice itself."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from deck_expressions import Evaluator, Undefined  # noqa: E402
from deck_generator import DECK_NAME, Generator, generate, is_hierarchical  # noqa: E402
from deck_hierarchy import Cell, Hierarchy, Instance, Value  # noqa: E402

# A vector of a print line or a .meas inside an instance: v(x0.xi.o1), @r.x0.r1[resistance].
INSIDE = re.compile(r"^(print|\.meas).*(v\(x\w*\.|@\w\.x\w*\.)", re.IGNORECASE | re.MULTILINE)


class Decks(unittest.TestCase):
    def test_a_seed_gives_its_deck_again(self):
        for seed in (1, 17, 300):
            self.assertEqual(generate(seed), generate(seed))

    def test_most_decks_place_cells_that_print_from_inside_their_instances(self):
        seeds = range(1, 201)
        nested = [seed for seed in seeds if is_hierarchical(generate(seed))]
        self.assertGreater(len(nested), len(seeds) // 2)
        for seed in nested:
            deck = generate(seed)[DECK_NAME]
            self.assertRegex(deck.split("\n", 1)[0], r", cells [234] deep$")
            self.assertRegex(deck, INSIDE, f"seed {seed} prints nothing from inside a cell")


class Expressions(unittest.TestCase):
    def test_values_as_ngspice_reads_them(self):
        cases = [("1.5u", 1.5e-6), ("2MIL", 50.8e-6), ("1e3F", 1e-12), ("3.3megohm", 3.3e6),
                 ("0x1F", 31), ("-2^2", -4), ("2**3**2", 512), ("1 ? 2 : 3", 2),
                 ("(1<2) && !(3==3)", 0), ("max(1, nf) + f(3)", 11)]
        names = {"nf": 2.0}
        for text, value in cases:
            evaluator = Evaluator(lambda key: names[key], {"f": (["x"], "x*nf+3")})
            self.assertAlmostEqual(evaluator.value(text), value, msg=text)

    def test_a_name_defined_nowhere_is_undefined(self):
        def nothing(key):
            raise Undefined()
        with self.assertRaises(Undefined):
            Evaluator(nothing).value("w*2")


def cell(name, formals, body=(), elements=()):
    made = Cell(name, "src", ["a"], 1)
    made.formals = [[n, Value(t, "braced")] for n, t in formals]
    made.body = [([(n, Value(t, "braced")) for n, t in body], "line")] if body else []
    made.elements = [list(e) for e in elements]
    return made


def instance(name, placed, overrides=()):
    made = Instance(name, ["n1"], placed)
    made.overrides = [[n, Value(t, "braced")] for n, t in overrides]
    return made


class Scopes(unittest.TestCase):
    """Each probe divides by (value - what ngspice gives): the generator must find that it does
    not run, and write its plain number instead."""

    def expand(self, globals_, cells, top):
        hierarchy = Hierarchy(Generator(1))
        hierarchy.gen.values = dict(globals_)
        hierarchy.cells, hierarchy.top = cells, top
        hierarchy.expand()

    def probe(self, text):
        return Value(text, "braced", fallback="2")

    def test_values_are_read_where_ngspice_reads_them(self):
        cases = []
        # A name read in a cell comes from the instance that placed it before the global.
        probe = self.probe("1/(ps-7)")
        inner = cell("inner", [], elements=[["V1 o 0 ", probe]])
        outer = cell("outer", [("ps", "3")])
        outer.instances = [instance("xi", inner)]
        cases.append(({"ps": 1.5}, [inner, outer], [instance("x0", outer, [("ps", "7")])], probe))
        # Defaults written as numbers are given before an instance's values, which read the
        # global where a default is an expression.
        probe = self.probe("1/(kappa-0.45)")
        sub = cell("sub0", [("kappa", "1"), ("b", "rp")], elements=[["V1 o 0 ", probe]])
        cases.append(({"b": 0.45, "rp": 1.3}, [sub], [instance("x1", sub, [("kappa", "b")])],
                      probe))
        # An instance's value reads the called cell's body .params.
        probe = self.probe("1/(ng-7)")
        sub = cell("sub2", [("ng", "1.5u")], [("l", "7")], [["V1 o 0 ", probe]])
        cases.append(({"l": 9.86}, [sub], [instance("x0", sub, [("ng", "l")])], probe))
        # A default reading its own name reads the global.
        probe = self.probe("1/(nf-3.5)")
        sub = cell("sub3", [("nf", "nf+1")], elements=[["V1 o 0 ", probe]])
        cases.append(({"nf": 2.5}, [sub], [instance("x0", sub)], probe))
        for number, (globals_, cells, top, probe) in enumerate(cases):
            self.expand(globals_, cells, top)
            self.assertEqual(probe.text, "2", f"case {number}")

    def test_a_value_that_runs_stays(self):
        probe = self.probe("1/(k-5)")
        leaf = cell("leaf", [("k", "1"), ("rl", "5")], elements=[["V1 o 0 ", probe]])
        self.expand({}, [leaf], [instance("x0", leaf, [("k", "rl*2")])])
        self.assertEqual(probe.text, "1/(k-5)")

    def test_definitions_that_read_each_other_are_written_as_numbers(self):
        looped = cell("looped", [("a", "b+1"), ("b", "a*2")])
        self.expand({}, [looped], [])
        self.assertIsNone(looped.in_cycle())


if __name__ == "__main__":
    unittest.main()
