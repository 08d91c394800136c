"""Hierarchies of subcircuits for the random decks, as PDKs and designers write them: device
wrappers (a resistor whose value reads its length and width, an IHP-style cell whose body
.params go on over '+' lines, a sky130-style transistor with many parameters, some passed to
nothing) placed by cells that are placed in turn, two to four deep; defaults that read other
defaults and globals of the same name, body .params that shadow globals and defaults, instance
values braced, quoted and bare, and values that read the called cell's own names.

ngspice looks a name inside a subcircuit up through the instances that placed it (the cell's own
defaults and body .params, then those of the instance that placed it, and so on up, then the
globals) and evaluates an instance's values in the called cell's scope. Expansion below follows
that, as far as it is known, to find the values that would not run (a division by zero, a
resistor of no size) and write plain numbers in their place; what ngspice prints is left to
ngspice. Each cell prints what it holds from inside its instances (v(x0.xi.o1), the resistance
of @r.x0.xr.r1, a measurement), so that a difference shows."""

from deck_expressions import Evaluator, Invalid, Undefined, is_number, names_read, number_value

# Names cells give their parameters; many are made global parameters too, so that a cell's own
# names shadow them.
CELL_PARAM_NAMES = ["w", "l", "nf", "mult", "m", "ps", "pd", "b", "k", "rl", "kappa", "ng",
                    "vdd", "t", "rp", "dw", "dl", "sc", "fac", "wr", "lr", "ps0", "corner_k"]
# Names of the parameters of the device wrappers.
RESISTOR_NAMES = [("r_length", "r_width"), ("l", "w"), ("lr", "wr"), ("length", "width")]
BODY_NAMES = ["rsh", "weff", "leff", "rc", "dw", "dl", "toxe_mult", "cap", "k", "w", "l", "nf",
              "b", "vdd", "scale"]
# Parameters a wrapper passes to nothing: any value runs, even one that overflows.
UNUSED_NAMES = ["sa", "sb", "sd", "nrd", "nrs", "par", "mismatch", "dtemp", "pa", "mc_sw"]
KINDS = ["res", "res", "cap", "mos", "src", "pulse", "diode"]
# Ports, some named as parameters often are: a node's name is no parameter's.
PORTS = {"res": [["1", "2"], ["p", "n"], ["a", "b"], ["in", "out"]],
         "cap": [["1", "2"], ["c0", "c1"]], "mos": [["d", "g", "s", "b"]],
         "src": [["a"], ["out"], ["1"], ["vdd"]], "pulse": [["a"], ["out"]],
         "diode": [["a"], ["k"]], "mid": [["a"], ["out"], ["io"], ["vdd"], ["w"]]}
MOS_MODEL = "nch"
# Names a library's cells may read that this deck defines nowhere (another corner's, a switch
# of another flow): ngspice reads them only in the cells it places.
ELSEWHERE_NAMES = {"rsh_ss": 350.0, "dvth_ff": 0.01, "mc_mm_switch": 0.0, "tox_fs": 4.1,
                   "dw_sf": 0.02}
# The most instances one deck expands: its run time grows with them.
MOST_INSTANCES = 14


class Failed(Exception):
    """A value that does not run where ngspice evaluates it."""

    def __init__(self, value):
        super().__init__()
        self.value = value


class Value:
    """An expression the deck writes, and how: as a plain number, in braces, in quotes or bare.
    ok tells whether a value will do where the deck uses it; wild: nothing reads the value, so
    that any number, even an infinite one, runs."""

    def __init__(self, text, form, ok=None, fallback="1", wild=False):
        self.text, self.form, self.ok, self.fallback, self.wild = text, form, ok, fallback, wild

    def written(self):
        return {"braced": f"{{{self.text}}}", "quoted": f"'{self.text}'"}.get(self.form,
                                                                            self.text)

    def make_plain(self):
        self.text = self.fallback
        if self.form == "bare":
            self.form = "number"


class Cell:
    def __init__(self, name, kind, ports, level):
        self.name, self.kind, self.ports, self.level = name, kind, ports, level
        self.formals = []  # [name, Value] in the order of the .subckt line
        self.body = []  # .param lines: ([(name, Value)], layout)
        self.elements = []  # lines as lists of texts and Values
        self.instances = []
        self.probes = []  # ("v", node) or (device letter, device, what)
        self.measured = []  # nodes a .meas finds a value of
        self.header_layout = "line"
        self.params_word = False
        self.spaced = False  # blanks around the '=' of the .subckt line's defaults
        self.cased = False  # its names written in other letter cases than its instances use
        self.inner = []  # cells whose definitions this one holds in its body
        self.functions = {}  # its own .func definitions: name -> (arguments, body)
        self.nested = False  # defined inside another cell's body
        self.nodes = 0

    def node(self):
        self.nodes += 1
        return f"o{self.nodes}"

    def names(self):
        return [n for n, _ in self.formals] + [n for line, _ in self.body for n, _ in line]

    def definitions(self):
        """Each name's definition ngspice keeps: the last body .param, else the default."""
        found = {}
        for name, value in self.formals + [p for line, _ in self.body for p in line]:
            found.pop(name.lower(), None)  # in the place of the last
            found[name.lower()] = value
        return found

    def order(self):
        """The names of the cell's definitions in the order ngspice evaluates them: in passes,
        each taking in the order written the definitions whose texts read no name of the cell
        still waiting (a definition reading its own name reads the one outside). The names in
        a cycle are left out."""
        definitions = self.definitions()
        reads = {key: names_read(value.text) & set(definitions) - {key}
                 for key, value in definitions.items()}
        done = []
        while True:
            ready = [key for key in reads if key not in done and reads[key] <= set(done)]
            if not ready:
                return done
            done += ready

    def in_cycle(self):
        """A definition of the cell that reads itself through others: ngspice orders a cell's
        definitions before any instance gives values, and stops on a cycle whatever they
        give."""
        definitions = self.definitions()
        waiting = [key for key in definitions if key not in self.order()]
        return definitions[waiting[0]] if waiting else None

    def count(self):
        """The instances one placement of this cell expands to, itself included."""
        return 1 + sum(i.cell.count() for i in self.instances)


class Instance:
    def __init__(self, name, nodes, cell):
        self.name, self.nodes, self.cell = name, nodes, cell
        self.overrides = []  # [name, Value]
        self.continued = False
        self.spaced = False
        self.cased = False


class Expansion:
    """Expands the instances as ngspice does. In each placed cell a name's definition is its
    last body .param, else its default, and an instance's value takes the place of the
    definition; the plain numbers are assigned first, then the rest in the order that the
    cell's own definitions need each other (Cell.order), read in the cell's scope. Gives the
    vectors to print; raises Failed with the first value that does not run."""

    def __init__(self, global_value, functions):
        self.global_value = global_value
        self.functions = functions
        self.vectors = []
        self.measures = []

    def run(self, instances):
        for instance in instances:
            self.place(instance, self.global_value, [])

    def evaluate(self, value, lookup, functions):
        try:
            result = Evaluator(lookup, functions).value(value.text)
        except Undefined:
            raise Failed(value)
        except (Invalid, ValueError, OverflowError, ZeroDivisionError, RecursionError):
            if value.wild:
                return 1.0
            raise Failed(value)
        if not value.wild and value.ok and not value.ok(result):
            raise Failed(value)
        return result

    def place(self, instance, outer, path):
        cell = instance.cell
        path = path + [instance.name.lower()]
        values = {}

        def lookup(key):
            return values[key] if key in values else outer(key)
        functions = dict(self.functions, **cell.functions)

        def evaluate(value):
            return self.evaluate(value, lookup, functions)
        given = {n.lower(): v for n, v in instance.overrides}
        effective = {key: given.get(key, value) for key, value in cell.definitions().items()}
        order = cell.order()
        for key in order:
            if is_number(effective[key].text):
                values[key] = number_value(effective[key].text)
        for key in order:
            if not is_number(effective[key].text):
                values[key] = evaluate(effective[key])
        for line in cell.elements:
            for piece in line:
                if isinstance(piece, Value):
                    evaluate(piece)
        for child in cell.instances:
            self.place(child, lookup, path)
        if cell.nested:
            return  # ngspice names what a nested definition holds otherwise (r.x0.r.xr0.r1)
        dotted = ".".join(path)
        for probe in cell.probes:
            if probe[0] == "v":
                self.vectors.append(f"v({dotted}.{probe[1]})")
            else:
                letter, device, what = probe
                self.vectors.append(f"@{letter}.{dotted}.{device}[{what}]")
        self.measures += [f"{dotted}.{node}" for node in cell.measured]


class Hierarchy:
    """Builds the cells and the instances of one deck with the generator's expressions."""

    def __init__(self, gen):
        self.gen = gen
        self.cells = []
        self.top = []  # instances the deck places at its top
        self.top_lines = []  # what the deck's top holds besides: loads of the placed ports
        self.depth = gen.rng.randint(2, 4)
        self.uses_mos = False
        self.repaired = 0  # values written as plain numbers since they would not run

    # --- names and values -----------------------------------------------------------------
    def global_names(self):
        return [n for n, _ in self.gen.params]

    def view(self, cell, extra=()):
        """Names an expression in the cell may read, with rough values: the globals, the
        cell's own names (which shadow them), and the extra names."""
        seen = {n.lower(): self.gen.values[n.lower()] for n in self.global_names()}
        for name, value in list(cell.formals) + [p for line, _ in cell.body for p in line] + \
                list(extra):
            seen[name.lower()] = self.rough(value, seen)
        return seen

    def rough(self, value, seen):
        try:
            return Evaluator(lambda key: seen[key] if key in seen else 1.0,
                             self.function_bodies()).value(value.text)
        except (Invalid, ValueError, OverflowError, ZeroDivisionError, RecursionError):
            return 1.0

    def function_bodies(self):
        return {n.lower(): (args, body) for n, (args, body, _) in self.gen.functions.items()}

    def expression(self, seen, depth=2, names=None):
        """An expression over the names seen (all of them, or those given). It calls no .func:
        ngspice does not know them where it evaluates the parameters of a subcircuit."""
        local = {n: seen[n.lower()] for n in (names if names is not None else seen)}
        functions, self.gen.functions = self.gen.functions, {}
        try:
            return self.gen.expression([], depth, local)
        finally:
            self.gen.functions = functions

    def written(self, text, ok=None, fallback="1", wild=False, bare=0.2, quoted=0.15,
                blanks=0.25):
        """A value as a deck writes it: a number plain, an expression braced, quoted or bare
        (keeping its blanks at times, blanks: the share)."""
        if is_number(text):
            return Value(text, "braced" if self.gen.chance(0.1) else "number", ok, fallback,
                         wild)
        draw = self.gen.rng.random()
        form = "bare" if draw < bare else "quoted" if draw < bare + quoted else "braced"
        if form == "bare" and not self.gen.chance(blanks):
            text = text.replace(" ", "")
        return Value(text, form, ok, fallback, wild)

    def number(self, low=0.2, high=50.0):
        text, value = self.gen.number()
        if not low <= abs(value) <= high or value < 0:
            value = self.gen.rng.uniform(low, high)
            text = f"{value:.3g}"
        return text

    def param_name(self, cell, pool):
        """A name for a parameter of the cell: at times a global's, which it then shadows."""
        taken = {n.lower() for n in cell.names()}
        globals_ = [n for n in self.global_names() if n.lower() not in taken]
        if globals_ and self.gen.chance(0.4):
            return self.gen.pick(globals_)
        free = [n for n in pool if n.lower() not in taken]
        return self.gen.pick(free) if free else f"q{self.gen.next_id()}"

    # --- cells ----------------------------------------------------------------------------
    def new_cell(self, kind, level):
        prefix = {"res": ["res", "rhigh", "rsil", "rppd"], "cap": ["cmim", "cap_mim"],
                  "mos": ["nfet", "nmos_lv"], "src": ["bias", "ref"], "pulse": ["clk", "ramp"],
                  "diode": ["dio", "esd_diode"],
                  "mid": ["cell", "block", "stage", "core"]}[kind]
        name = f"{self.gen.pick(prefix)}{self.gen.next_id()}"
        cell = Cell(name, kind, list(self.gen.pick(PORTS[kind])), level)
        cell.params_word = self.gen.chance(0.2)
        cell.spaced = self.gen.chance(0.1)
        cell.cased = self.gen.chance(0.2)
        cell.header_layout = self.gen.pick(["line", "line", "continued"])
        self.cells.append(cell)
        return cell

    def add_formals(self, cell, count, names=None):
        for i in range(count):
            name = names[i] if names else self.param_name(cell, CELL_PARAM_NAMES)
            cell.formals.append([name, self.default(cell, name)])
        if self.gen.chance(0.3):
            self.gen.rng.shuffle(cell.formals)

    def default(self, cell, name):
        """A default: a number, a bare name, or an expression reading other defaults and the
        globals (its own name among them, which is then the global's)."""
        seen = self.view(cell)
        draw = self.gen.rng.random()
        if draw < 0.4 or len(seen) == 0:
            return self.written(self.number())
        if draw < 0.55:
            return Value(self.gen.in_any_case(self.gen.pick(list(seen))), "bare")
        text, _ = self.expression(seen)
        # ngspice reads a bare default with blanks only where an instance gives the value.
        return self.written(text, bare=0.15,
                            blanks=0.5 if "blank-defaults" in self.gen.features else 0)

    def add_unused(self, cell):
        for name in self.gen.rng.sample(UNUSED_NAMES, self.gen.rng.randint(0, 2)):
            if name not in (n.lower() for n in cell.names()):
                cell.formals.append([name, Value(self.number(0, 1) if self.gen.chance(0.7)
                                                 else "0", "number", wild=True)])

    def add_body_params(self, cell, lines=None):
        """.param lines in the body: new names, a global's name (which they shadow) or a
        default's (which they replace), with blanks around '=' at times, continued over '+'
        lines as IHP writes them."""
        for _ in range(self.gen.rng.randint(0, 2) if lines is None else lines):
            group = []
            for _ in range(self.gen.rng.randint(1, 3)):
                pool = BODY_NAMES + [n for n in self.global_names()]
                # A name the body defines twice makes ngspice see a cycle.
                taken = {n.lower() for line, _ in cell.body for n, _ in line} | \
                    {n.lower() for n, _ in group}
                name = self.gen.pick([n for n in pool if n.lower() not in taken] or ["bp"])
                seen = self.view(cell, group)
                if self.gen.chance(0.35):
                    value = self.written(self.number(), bare=0)
                else:
                    value = self.written(self.expression(seen)[0], bare=0.1, quoted=0.2)
                group.append((name, value))
            layout = self.gen.pick(["line", "spaced", "continued", "continued"])
            cell.body.append((group, layout))

    def probe_source(self, cell, ok=None):
        """A source whose node shows a value the cell computes."""
        node = cell.node()
        text, _ = self.expression(self.view(cell))
        name = f"V{node}" if self.gen.chance(0.7) else f"v_{node}"
        cell.elements.append([f"{name} {node} 0 ", self.written(text, ok, bare=0)])
        cell.probes.append(("v", node))

    def leaf(self, level):
        kind = self.gen.pick(KINDS)
        cell = self.new_cell(kind, level)
        getattr(self, f"make_{kind}")(cell)
        self.add_unused(cell)
        return cell

    def make_res(self, cell):
        """A resistor wrapper: .subckt res3 1 2 r_length=l r_width=w, its value from them."""
        length, width = self.gen.pick(RESISTOR_NAMES)
        for name, other in ((length, "l"), (width, "w")):
            if other in (n.lower() for n in self.global_names()) and self.gen.chance(0.5):
                value = Value(self.gen.in_any_case(other), "bare")
            else:
                value = self.default(cell, name)
            cell.formals.append([name, value])
        self.add_formals(cell, self.gen.rng.randint(0, 1))
        self.add_body_params(cell)
        names = self.view(cell)
        k = self.gen.pick(["1000", "1k", "2.5k", "rsh", "350"])
        if k == "rsh" and "rsh" not in names:
            k = "1000"
        if self.gen.chance(0.6):
            text = f"{k}*{length}/{width}"
        else:
            text = self.expression(names)[0]
        ok = lambda r: 1e-2 <= abs(r) <= 1e9  # noqa: E731
        cell.elements.append(["R1 " + " ".join(cell.ports) + " ",
                              self.written(text, ok, "1k", bare=0, quoted=0.2)])
        cell.probes.append(("r", "r1", "resistance"))

    def make_cap(self, cell):
        """An IHP-style capacitor: its value from body .params continued over '+' lines."""
        self.add_formals(cell, self.gen.rng.randint(1, 3))
        self.add_body_params(cell, 1)
        text, _ = self.expression(self.view(cell))
        ok = lambda c: 1e-18 <= abs(c) <= 1e-3  # noqa: E731
        scale = self.gen.pick(["1f", "1e-15", "0.5p"])
        cell.elements.append(["C1 " + " ".join(cell.ports) + " ",
                              Value(f"abs({text})*{scale}", "braced", ok, "1f")])
        cell.probes.append(("c", "c1", "capacitance"))

    def make_mos(self, cell):
        """A sky130-style transistor wrapper: many parameters, a few passed to nothing, a body
        .param shadowing a global, sizes in microns."""
        names = ["l", "w", "nf", "mult", "ad", "as", "pd", "ps"][:self.gen.rng.randint(3, 8)]
        for name in names:
            cell.formals.append([name, self.written(self.number(0.15, 5))
                                 if self.gen.chance(0.7) else self.default(cell, name)])
        self.add_body_params(cell)
        seen = self.view(cell)
        positive = lambda x: 0 < x <= 1e3  # noqa: E731
        pieces = [f"M1 {' '.join(cell.ports)} {MOS_MODEL}"]
        for key, factor in (("l", "1e-6"), ("w", "1e-6"), ("m", "")):
            formal = {"l": "l", "w": "w", "m": "mult"}[key]
            text = formal if formal in seen else self.expression(seen)[0]
            if self.gen.chance(0.3):
                text = f"{text}*{self.expression(seen, 1)[0]}"
            text = f"abs({text})" if factor == "" else f"abs({text})*{factor}"
            pieces += [f" {key}=", Value(text if factor else f"max(nint({text}),1)", "braced",
                                         positive, "1")]
        for key in ("ad", "pd"):
            if key in seen:
                pieces += [f" {key}=", Value(f"abs({key})*1e-12", "braced", positive, "1e-12")]
        cell.elements.append(pieces)
        cell.probes += [("m", "m1", "w"), ("m", "m1", "l"), ("m", "m1", "m")]
        self.uses_mos = True

    def make_src(self, cell):
        self.add_formals(cell, self.gen.rng.randint(1, 3))
        self.add_body_params(cell)
        port = cell.ports[0]
        text, _ = self.expression(self.view(cell))
        cell.elements.append([f"V1 {port} 0 ", self.written(text, bare=0)])
        if self.gen.chance(0.5):
            self.probe_source(cell)
        if self.gen.chance(0.4):
            self.behavioural(cell)

    def make_pulse(self, cell):
        """A clock whose levels come from its parameters, found by a .meas at a time."""
        self.add_formals(cell, self.gen.rng.randint(1, 2))
        self.add_body_params(cell)
        node = cell.node()
        seen = self.view(cell)
        low, high = self.expression(seen)[0], self.expression(seen)[0]
        cell.elements.append([f"V1 {node} 0 PULSE(", Value(low, "braced"), " ",
                              Value(high, "braced"), " 1n 1n 1n 5n 20n)"])
        cell.elements.append([f"R1 {node} 0 1k"])
        cell.elements.append([f"R2 {cell.ports[0]} 0 1k"])
        cell.probes.append(("v", node))
        cell.measured.append(node)

    def make_diode(self, cell):
        """A diode whose model, inside the cell, reads the cell's parameters: its voltage at a
        fixed current shows them."""
        self.add_formals(cell, self.gen.rng.randint(1, 3))
        self.add_body_params(cell)
        seen = self.view(cell)
        model = f"d{cell.name}"
        saturation = self.expression(seen, 1)[0]
        emission = self.expression(seen, 1)[0]
        cell.elements.append([f"{self.gen.keyword('.model')} {model} D is=",
                              Value(f"1e-14*(1+abs({saturation}))", "braced",
                                    lambda x: 1e-16 <= x <= 1e-6, "1e-14"),
                              " n=", Value(f"1+abs({emission})/(1+abs({emission}))", "braced",
                                           lambda x: 0.5 <= x <= 3, "1.2")])
        port = cell.ports[0]
        cell.elements.append([f"D1 {port} 0 {model}"])
        cell.elements.append([f"I1 0 {port} 1m"])
        node = cell.node()
        cell.elements.append([f"D2 {node} 0 {model}"])
        cell.elements.append([f"I2 0 {node} 10u"])
        cell.probes.append(("v", node))

    def behavioural(self, cell):
        """Sources whose values the simulator reads in the cell: a B source with the cell's
        names written bare, an E source, and a .func of the cell's own that reads them."""
        seen = self.view(cell)
        node = cell.node()
        # ngspice's B sources know no hexadecimal numbers.
        features, self.gen.features = self.gen.features, self.gen.features - {"hex"}
        self.gen.b_only = True
        text, _ = self.expression(seen)
        self.gen.b_only, self.gen.features = False, features
        form = "number" if self.gen.chance(0.5) else "braced"
        cell.elements.append([f"B{node} {node} 0 V=", Value(text, form)])
        cell.probes.append(("v", node))
        if self.gen.chance(0.5):
            node = cell.node()
            cell.elements.append([f"Vc{node} c{node} 0 1"])
            cell.elements.append([f"E{node} {node} 0 c{node} 0 ",
                                  self.written(self.expression(seen)[0], bare=0)])
            cell.probes.append(("v", node))
        if self.gen.chance(0.4):
            name = f"g{self.gen.next_id()}"
            argument = self.gen.pick(["x", "u", "arg"])
            body, _ = self.expression(dict(seen, **{argument: 1.5}), 1)
            # The body is checked through the calls only.
            cell.elements.append([f"{self.gen.keyword('.func')} {name}({argument}) {{{body}}}"])
            node = cell.node()
            call = self.expression(seen, 1)[0]
            cell.elements.append([f"V{node} {node} 0 ", Value(f"{name}({call})", "braced")])
            cell.probes.append(("v", node))
            cell.functions[name] = ([argument], body)

    def mid(self, level, below):
        """A cell that places cells of the levels below, and shows values of its own."""
        cell = self.new_cell("mid", level)
        self.add_formals(cell, self.gen.rng.randint(1, 3))
        self.add_body_params(cell)
        cell.elements.append([f"R{cell.ports[0]} {cell.ports[0]} 0 1k"])
        children = [self.gen.pick([c for c in below if c.level == level + 1])]
        if self.gen.chance(0.5):
            children.append(self.gen.pick(below))
        for child in children:
            if cell.count() + child.count() <= MOST_INSTANCES // 2:
                self.place(cell, child)
        for _ in range(self.gen.rng.randint(0, 2)):
            self.probe_source(cell)
        if self.gen.chance(0.3):
            self.behavioural(cell)
        return cell

    # --- instances --------------------------------------------------------------------------
    def place(self, owner, child):
        """An instance of the child in the owner (a cell, or None for the deck's top), its
        ports on nodes of their own that the owner loads, and values for some of its
        parameters."""
        if owner is None:
            # At times a node named as a parameter is, as vdd often is both.
            free = [n.lower() for n in self.global_names() if n.lower() not in self.gen.nodes
                    and n.lower() not in ("0", "gnd")]
            if free and self.gen.chance(0.15):
                node = self.gen.pick(free)
                self.gen.nodes.append(node)
            else:
                node = self.gen.node()
            prefix = self.gen.pick(["X", "x"])
            name = f"{prefix}{len(self.top)}"
        else:
            node = owner.node()
            name = self.gen.pick(["Xi", "xi", "XR", "xm", "X"]) + str(len(owner.instances))
        nodes = [node] + ["0"] * (len(child.ports) - 1)
        instance = Instance(name, nodes, child)
        instance.continued = self.gen.chance(0.2)
        instance.spaced = self.gen.chance(0.1)
        instance.cased = self.gen.chance(0.2)
        loads = []
        if child.kind == "res":
            loads.append(f"I{node} 0 {node} 1")
        elif child.kind in ("cap", "mos"):
            loads.append(f"R{node} {node} 0 1k")
        seen = self.view(owner) if owner else self.view(Cell("", "", [], 0))
        # The called cell's own names, which its instance's values read before the owner's.
        callee = {n: v for n, v in self.view(child).items()
                  if n in (f.lower() for f in child.names())}
        for name, value in child.formals:
            if value.wild and self.gen.chance(0.4):
                instance.overrides.append([name, self.wild(dict(seen, **callee))])
            elif not value.wild and (self.gen.chance(0.55) or (value.form == "bare"
                                                                and " " in value.text)):
                instance.overrides.append([name, self.override(seen, callee, name)])
        if self.gen.chance(0.3):
            self.gen.rng.shuffle(instance.overrides)
        if owner is None:
            self.top.append(instance)
            self.top_lines += loads
        else:
            owner.instances.append(instance)
            owner.elements += [[line] for line in loads]
            if child.kind != "mid" or self.gen.chance(0.5):
                owner.probes.append(("v", node))

    def override(self, seen, callee, name):
        """An instance's value: a number, or an expression over the owner's names and the
        called cell's own (which it reads first), braced, quoted or bare with calls."""
        if self.gen.chance(0.25):
            return self.written(self.number())
        pool = dict(seen, **callee)
        if self.gen.chance(0.15) and name.lower() in pool:
            # w={w}: the owner's value of the same name, as wrappers are placed.
            return Value(self.gen.in_any_case(name), self.gen.pick(["braced", "bare"]))
        text, _ = self.expression(pool)
        return self.written(text, bare=0.3, quoted=0.2)

    def wild(self, pool):
        """A value of a parameter nothing reads: at times one that overflows."""
        text, _ = self.expression(pool)
        if self.gen.chance(0.5):
            name = self.gen.in_any_case(self.gen.pick(list(pool)))
            text = self.gen.pick([f"({text})+cosh(min({name}-61e2g,5))",
                                  f"{text}*exp({name}*1e3)", f"{text}/({name}-{name})"])
        return self.written(text, wild=True, bare=0.3)

    # --- the whole ------------------------------------------------------------------------
    def build(self):
        levels = {self.depth: [self.leaf(self.depth) for _ in range(self.gen.rng.randint(1, 2))]}
        for level in range(self.depth - 1, 0, -1):
            below = [c for d in levels for c in levels[d]]
            levels[level] = [self.mid(level, below) for _ in range(self.gen.rng.randint(1, 2))]
        for cell in levels[1]:
            self.place(None, cell)
        if self.gen.chance(0.3):
            self.place(None, self.gen.pick(levels[self.depth]))
        # Every cell placed somewhere, so that each is checked where it is evaluated.
        placed = {i.cell for c in self.cells for i in c.instances} | {i.cell for i in self.top}
        for cell in self.cells:
            if cell not in placed:
                owners = [c for c in self.cells if c.kind == "mid" and c.level < cell.level]
                self.place(self.gen.pick(owners) if owners else None, cell)
        self.nest()
        if "spare-cells" in self.gen.features:
            self.spare()
        return self

    def spare(self):
        """A cell of the library that nothing places, reading names this deck defines nowhere,
        in its own values and in an instance's."""
        cell = self.new_cell("mid", self.depth)
        self.add_formals(cell, self.gen.rng.randint(0, 2))
        seen = dict(self.view(cell), **ELSEWHERE_NAMES)
        node = cell.node()
        text = self.expression(seen)[0] + "*" + self.gen.pick(list(ELSEWHERE_NAMES))
        cell.elements.append([f"V{node} {node} 0 ", self.written(text, bare=0)])
        cell.elements.append([f"R{cell.ports[0]} {cell.ports[0]} 0 1k"])
        child = self.gen.pick([c for c in self.cells if c.kind != "mid" and c is not cell]
                              or [None])
        if child is not None:
            self.place(cell, child)
            instance = cell.instances[-1]
            formal = self.gen.pick([n for n, _ in child.formals] or ["k"])
            name = self.gen.pick(list(ELSEWHERE_NAMES))
            instance.overrides = [o for o in instance.overrides if o[0] != formal] + [
                [formal, Value(self.gen.pick([name, f"{name}*2", f"max({name},1)"]),
                               self.gen.pick(["braced", "quoted", "bare"]))]]

    def expand(self):
        """The vectors to print and the nodes to measure, after writing numbers in place of
        the values that would not run."""
        functions = self.function_bodies()

        def global_value(key):
            if key in self.gen.values:
                return self.gen.values[key]
            raise Undefined()
        for _ in range(200):
            expansion = Expansion(global_value, functions)
            try:
                for cell in self.cells:
                    if cell.in_cycle():
                        raise Failed(cell.in_cycle())
                expansion.run(self.top)
                return expansion.vectors, expansion.measures
            except Failed as failed:
                failed.value.make_plain()
                self.repaired += 1
        return expansion.vectors, expansion.measures

    # --- text -------------------------------------------------------------------------------
    def cell_lines(self, cell):
        gen = self.gen
        equals = " = " if cell.spaced else "="
        words = [f"{gen.in_any_case(n) if cell.cased else n}{equals}{v.written()}"
                 for n, v in cell.formals]
        head = f"{gen.keyword('.subckt')} {cell.name} {' '.join(cell.ports)}"
        lead = [gen.pick(["params:", "params:", "PARAMS:", "Params:"])] \
            if cell.params_word and words else []
        if cell.header_layout == "continued" and len(words) > 1:
            lines = [head] + [f"+ {' '.join(lead + words[i:i + 3])}" if i == 0 else
                              f"+ {' '.join(words[i:i + 3])}" for i in range(0, len(words), 3)]
        else:
            lines = [" ".join([head] + lead + words)]
        for group, layout in cell.body:
            assigned = [f"{n} = {v.written()}" if layout != "line" else f"{n}={v.written()}"
                        for n, v in group]
            keyword = gen.keyword(".param")
            if layout == "continued" and len(assigned) > 1:
                lines += [f"{keyword} {assigned[0]}"] + [f"+ {a}" for a in assigned[1:]]
            else:
                lines.append(f"{keyword} {' '.join(assigned)}")
        for line in cell.elements:
            lines.append("".join(p.written() if isinstance(p, Value) else p for p in line))
        lines += [self.instance_line(i) for i in cell.instances]
        for inner in cell.inner:
            lines += self.cell_lines(inner)
        lines.append(gen.keyword(".ends") + (f" {cell.name}" if gen.chance(0.5) else ""))
        return lines

    def instance_line(self, instance):
        equals = " = " if instance.spaced else "="
        gen = self.gen
        words = [f"{gen.in_any_case(n) if instance.cased else n}{equals}{v.written()}"
                 for n, v in instance.overrides]
        cell = gen.in_any_case(instance.cell.name) if instance.cased else instance.cell.name
        head = f"{instance.name} {' '.join(instance.nodes)} {cell}"
        if instance.continued and words:
            return head + "\n" + "\n".join(f"+ {w}" for w in words)
        return " ".join([head] + words)

    def outer_cells(self):
        inner = {c for cell in self.cells for c in cell.inner}
        return [c for c in self.cells if c not in inner]

    def leaf_cells(self):
        return [c for c in self.outer_cells() if c.kind != "mid"]

    def mid_cells(self):
        return [c for c in self.outer_cells() if c.kind == "mid"]

    def nest(self):
        """At times a leaf placed by one cell only is defined inside that cell's body."""
        owners = {}
        for cell in self.cells:
            for instance in cell.instances:
                owners.setdefault(instance.cell, set()).add(cell)
        top = {i.cell for i in self.top}
        alone = [c for c in self.cells if c.kind != "mid" and c not in top
                 and len(owners.get(c, ())) == 1]
        if alone and self.gen.chance(0.15):
            leaf = self.gen.pick(alone)
            next(iter(owners[leaf])).inner.append(leaf)
            leaf.nested = True
