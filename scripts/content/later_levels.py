"""Levels 31 to 100, drawn from shapes and set pieces rather than row by row.

Each level below is one idea: a shape of the board (a funnel, an arch, towers, curtains, an
hourglass, stairs...) cut out of the full field, and set pieces stamped into it for its goal
(cats between lightning, gems in vaults of crates or behind rocks, stars under black holes,
diamonds in pockets, red veins). Every ten levels bring a twist on what came before:

    31-40  clouds come back over the set pieces
    41-50  crate shelves: loads that fall when their stems are cut
    51-60  black holes at the gates, rock walls
    61-70  lightning ladders: lightning in many rows, cats in cages
    71-80  air pockets and deep shafts that scroll
    81-90  vaults: gems and diamonds behind rocks and crates
    91-100 everything at once

The difficulty rises with the level (more colours, deeper boards, larger goals); every fifth
level is a breather (fewer colours, a looser texture). The shots and the star thresholds come
from the strong bot's runs (level_tuning.json and level_stars.json, written by
make_levels.py --tune-from and --stars-from).
"""

COLS = 11
PALETTES = {4: "rygb", 5: "rygbc", 6: "roygbc", 7: "roygcbp", 8: "roygcbpk"}


def cells_in_row(r):
    return COLS - r % 2


def x_of(r, c):
    """A cell's centre across the field, in cell widths from the left cell of an even row."""
    return c + (0.5 if r % 2 else 0.0)


class Sketch:
    """A board being drawn: a character per cell ('*' a colour to fill, '.' none, letters as in
    make_levels.py), the objects under cells, the clouds over them and the gems' colours."""

    def __init__(self, height, keep=lambda r, x: True):
        self.height = height
        self.cells = [["*" if keep(r, x_of(r, c)) else "." for c in range(cells_in_row(r))]
                      for r in range(height)]
        self.under = {}
        self.clouds = set()
        self.gem_colours = {}

    def inside(self, r, c):
        return 0 <= r < self.height and 0 <= c < cells_in_row(r)

    def put(self, r, c, ch):
        if self.inside(r, c):
            self.cells[r][c] = ch

    def at(self, r, c):
        return self.cells[r][c] if self.inside(r, c) else None

    def fill(self, r0, r1, keep, ch="*"):
        """Sets `ch` in the rows r0 to r1 - 1 wherever keep(r, x)."""
        for r in range(r0, min(r1, self.height)):
            for c in range(cells_in_row(r)):
                if keep(r, x_of(r, c)):
                    self.cells[r][c] = ch

    # -- set pieces --------------------------------------------------------------------------

    def cat_row(self, r, c0=0, c1=None):
        """Cats from c0 to c1 with lightning at both ends: the lightning frees the row."""
        c1 = cells_in_row(r) - 1 if c1 is None else c1
        for c in range(c0, c1 + 1):
            self.put(r, c, "L" if c in (c0, c1) else "C")

    def cat_row_around(self, r, c, reach=3):
        """A bolt at c with `reach` cats on either side: the row goes when the bolt is hit."""
        for k in range(c - reach, c + reach + 1):
            self.put(r, k, "L" if k == c else "C")

    def gem(self, r, c, colour):
        self.put(r, c, "G")
        for (nr, nc) in neighbours(r, c):
            self.put(nr, nc, "#")
        self.gem_colours[(r, c)] = colour

    def vault(self, r, c, colour, wall="X"):
        """A gem with a ring of crates (or rocks) around its pieces, open at the top."""
        for (nr, nc) in ring2(r, c):
            if nr > r - 2 and self.at(nr, nc) == "*":
                self.put(nr, nc, wall)
        self.gem(r, c, colour)

    def mark(self, r, c, what):
        """An object under the cell: 's' star, 'z' diamond."""
        if self.at(r, c) not in (None, "."):
            self.under[(r, c)] = what

    def guarded(self, r, c, what, guard="H"):
        """An object under a cell whose neighbours on the row hold black holes (or rocks)."""
        self.mark(r, c, what)
        self.put(r, c - 1, guard)
        self.put(r, c + 1, guard)

    def cloud(self, r0, r1, keep=lambda r, x: True):
        for r in range(r0, min(r1, self.height)):
            for c in range(cells_in_row(r)):
                if self.cells[r][c] != "." and keep(r, x_of(r, c)):
                    self.clouds.add((r, c))

    def scatter(self, ch, cells):
        for (r, c) in cells:
            if self.at(r, c) == "*":
                self.put(r, c, ch)

    def paint(self, r0, r1, colours, band=2, keep=lambda r, x: True):
        """Horizontal bands of the colours, `band` rows each, in place of '*'."""
        for r in range(r0, min(r1, self.height)):
            for c in range(cells_in_row(r)):
                if self.cells[r][c] == "*" and keep(r, x_of(r, c)):
                    self.cells[r][c] = colours[((r - r0) // band) % len(colours)]

    def deepest(self, count, what, rows=2):
        """Objects under `count` cells of the lowest `rows` rows, spread across."""
        spots = [(r, c) for r in range(self.height - rows, self.height)
                 for c in range(cells_in_row(r)) if self.cells[r][c] in "*roygcbpk"]
        step = max(1, len(spots) // max(1, count))
        for (r, c) in spots[step // 2::step][:count]:
            self.mark(r, c, what)

    # -- out ---------------------------------------------------------------------------------

    def rows(self):
        return [" ".join(row) if r % 2 == 0 else " " + " ".join(row)
                for r, row in enumerate(self.cells)]

    def marks(self):
        out = {}
        for (r, c), what in self.under.items():
            out.setdefault(r, ["."] * cells_in_row(r))[c] = what
        return {r: " ".join(row) for r, row in out.items()}

    def overs(self):
        out = {}
        for (r, c) in self.clouds:
            out.setdefault(r, ["."] * cells_in_row(r))[c] = "~"
        return {r: " ".join(row) for r, row in out.items()}

    def gems(self):
        return [self.gem_colours[cell] for cell in sorted(self.gem_colours)]


def neighbours(r, c):
    left = c - 1 if r % 2 == 0 else c
    out = [(r, c - 1), (r, c + 1), (r - 1, left), (r - 1, left + 1), (r + 1, left),
           (r + 1, left + 1)]
    return [(nr, nc) for (nr, nc) in out if 0 <= nc < cells_in_row(nr) and nr >= 0]


def ring2(r, c):
    """The cells two steps from (r, c)."""
    near = set(neighbours(r, c)) | {(r, c)}
    out = set()
    for cell in near:
        out |= set(neighbours(*cell))
    return sorted(out - near)


# -- shapes: which cells of the field a board keeps --------------------------------------------

def full(r, x):
    return True


def funnel(depth, narrowest=2.0):
    return lambda r, x: abs(x - 5) <= 5.5 - (5.5 - narrowest) * r / max(1, depth - 1)


def arch(top, gap):
    return lambda r, x: r < top or abs(x - 5) >= gap


def towers(xs, width, top=2):
    return lambda r, x: r < top or any(abs(x - t) <= width / 2.0 for t in xs)


def hourglass(depth, waist=1.5):
    mid = depth / 2.0
    return lambda r, x: abs(x - 5) <= waist + (5.5 - waist) * abs(r - mid) / mid


def stairs(step_rows, top=3):
    """Deep on the left, shallow on the right, a step every two cells."""
    return lambda r, x: r < top or r < top + step_rows * (10 - x) / 2


def zigzag(top, amplitude=3.5, period=8, width=2.0):
    def keep(r, x):
        if r < top:
            return True
        phase = ((r - top) % period) / float(period)
        centre = 5 + amplitude * (4 * phase - 1 if phase < 0.5 else 3 - 4 * phase)
        return abs(x - centre) <= width
    return keep


def curtains(period=3, width=1.0, top=2):
    return lambda r, x: r < top or (x % period) < width + 0.01


def lattice(r, x):
    """Full but for a hole every third cell of every third row: pockets to bank in."""
    return not (r % 3 == 2 and int(round(x * 2)) % 6 == 2)


def chandelier(arms, stem=1.0):
    return lambda r, x: r < 2 or abs(x - 5) <= stem or r in arms


def ring(depth, thickness=1.6):
    centre_y, radius = depth * 0.866 / 2, 4.6

    def keep(r, x):
        d = ((x - 5) ** 2 + (r * 0.866 - centre_y) ** 2) ** 0.5
        return r < 2 or radius - thickness <= d <= radius or abs(x - 5) <= 0.6
    return keep


def diamond_shape(depth):
    mid = depth / 2.0
    return lambda r, x: r < 2 or abs(x - 5) <= 5.5 - 5.0 * abs(r - mid) / mid


def both(*keeps):
    return lambda r, x: all(k(r, x) for k in keeps)


# -- the levels -------------------------------------------------------------------------------

def colours_for(number):
    """4 colours in the thirties, 7 in the nineties; a breather has one fewer."""
    count = 4 + (number - 31) * 4 // 70
    return PALETTES[max(4, min(7, count - (1 if number % 5 == 0 else 0)))]


def count(sketch, ch):
    return sum(row.count(ch) for row in sketch.cells)


LATER = {}


def later(number, name):
    def register(draw):
        LATER[number] = (name, draw)
        return draw
    return register


def objects_goal(sketch, what):
    key = {"s": "star", "z": "zuanshi"}[what]
    return key, sum(1 for v in sketch.under.values() if v == what)


# 31-40: clouds come back over the set pieces.

@later(31, "Funnel: six stars at the spout, under a cloud")
def _31(n):
    s = Sketch(10, funnel(10, 2.5))
    s.deepest(4, "s", rows=3)
    s.cloud(5, 8)
    return s, objects_goal(s, "s")


@later(32, "Red rain: red veins down a curtain of four strands")
def _32(n):
    s = Sketch(11, curtains(3, 1.2))
    s.fill(3, 11, lambda r, x: (x % 3) < 1.21 and r % 3 == 0, "r")
    s.cloud(6, 9, lambda r, x: x < 4)
    return s, ("red", 14)


@later(33, "The arch: diamonds in the keystone, clouds over them")
def _33(n):
    s = Sketch(12, arch(6, 2.0))
    for (r, c) in [(4, 4), (4, 6), (5, 5), (11, 1), (11, 8)]:
        s.mark(r, c, "z")
    s.cloud(2, 6, lambda r, x: abs(x - 5) < 3)
    return s, objects_goal(s, "z")


@later(34, "Cats in the mist: a row of cats under a bank of cloud")
def _34(n):
    s = Sketch(10)
    s.cat_row(5)
    s.cat_row(8, 2, 8)
    s.cloud(3, 5)
    return s, ("cat", count(s, "C"))


@later(35, "Breather: broad colour bands and one gem")
def _35(n):
    s = Sketch(9)
    s.paint(0, 9, "rygb", band=2)
    s.gem(5, 5, "green")
    return s, ("baoshi", 1)


@later(36, "Stairs: a star at the foot of every step")
def _36(n):
    s = Sketch(12, stairs(1.6))
    for r in range(s.height):
        cells = [c for c in range(cells_in_row(r)) if s.at(r, c) == "*"
                 and (r + 1 >= s.height or s.at(r + 1, c) == ".")]
        if cells and r >= 4 and r % 2 == 0:
            s.mark(r, cells[0], "s")
    return s, objects_goal(s, "s")


@later(37, "The long drop: a 40-row shaft with diamonds in its clouded foot")
def _37(n):
    s = Sketch(40, towers([5], 5))
    s.fill(32, 40, full)
    s.deepest(4, "z")
    s.cloud(30, 35)
    return s, objects_goal(s, "z")


@later(38, "Twin gems under a cloud each")
def _38(n):
    s = Sketch(11)
    s.gem(5, 2, "red")
    s.gem(5, 8, "blue")
    s.cloud(4, 7, lambda r, x: x < 4 or x > 6.5)
    return s, ("baoshi", 2)


@later(39, "Hourglass: the stars wait below the waist")
def _39(n):
    s = Sketch(12, hourglass(12))
    s.deepest(5, "s")
    s.cloud(5, 7)
    return s, objects_goal(s, "s")


@later(40, "Breather: cats on a short fuse")
def _40(n):
    s = Sketch(8)
    s.cat_row(4, 1, 9)
    s.paint(0, 4, "rygb", band=1)
    return s, ("cat", count(s, "C"))


# 41-50: crate shelves.

@later(41, "Crate shelf: stars rest on a shelf hung by two stems")
def _41(n):
    s = Sketch(12, both(full, lambda r, x: r < 3 or r > 5 or abs(x - 2) < 1 or abs(x - 8) < 1))
    s.fill(6, 7, lambda r, x: 1 < x < 9, "X")
    s.deepest(4, "s")
    return s, objects_goal(s, "s")


@later(42, "Red veins behind crates")
def _42(n):
    s = Sketch(12)
    s.fill(2, 12, lambda r, x: r % 4 == 2 and 2 < x < 8, "X")
    s.fill(3, 12, lambda r, x: r % 4 == 3 and (x < 3 or x > 7), "r")
    s.fill(5, 12, lambda r, x: abs(x - 5) < 0.6, "r")
    return s, ("red", 16)


@later(43, "The gem in the crate")
def _43(n):
    s = Sketch(12)
    s.vault(6, 5, "yellow")
    s.cloud(9, 12, lambda r, x: abs(x - 5) < 3)
    return s, ("baoshi", 1)


@later(44, "Cat lift: cats on a crate floor between lightning")
def _44(n):
    s = Sketch(12)
    s.cat_row(6)
    s.fill(7, 8, lambda r, x: 0.9 < x < 9.5, "X")
    s.cat_row(10, 1, 9)
    return s, ("cat", count(s, "C"))


@later(45, "Breather: diamonds on open shelves")
def _45(n):
    s = Sketch(10, lattice)
    s.paint(0, 3, "rygb", band=1)
    s.deepest(5, "z", rows=1)
    return s, objects_goal(s, "z")


@later(46, "Chandelier: three arms of crates, stars at their tips")
def _46(n):
    s = Sketch(12, chandelier({4, 5, 8, 9}))
    s.fill(5, 6, lambda r, x: abs(x - 5) > 1.2, "X")
    s.fill(9, 10, lambda r, x: abs(x - 5) > 1.2, "X")
    for (r, c) in [(4, 0), (4, 10), (8, 0), (8, 10)]:
        s.mark(r, c, "s")
    return s, objects_goal(s, "s")


@later(47, "The crate mine: a 56-row shaft, gems on its floor")
def _47(n):
    s = Sketch(56, towers([5], 6))
    s.fill(44, 56, full)
    s.fill(20, 21, lambda r, x: abs(x - 5) <= 3, "X")
    s.fill(36, 37, lambda r, x: abs(x - 5) <= 3, "X")
    s.gem(50, 3, "red")
    s.gem(50, 7, "green")
    return s, ("baoshi", 2)


@later(48, "Warehouse: diamonds between stacks of crates")
def _48(n):
    s = Sketch(12)
    s.fill(3, 10, lambda r, x: (x % 4) < 1.1 and r % 2 == 1, "X")
    s.deepest(5, "z", rows=3)
    s.cloud(6, 8)
    return s, objects_goal(s, "z")


@later(49, "Red ladder: rungs of red between crate rails")
def _49(n):
    s = Sketch(13)
    s.fill(2, 13, lambda r, x: x < 1 or x > 9.4, "X")
    s.fill(2, 13, lambda r, x: r % 3 == 0 and 1 <= x <= 9.4, "r")
    return s, ("red", 18)


@later(50, "Breather: a crate bridge over two cats' rows")
def _50(n):
    s = Sketch(10)
    s.cat_row(4, 2, 8)
    s.cat_row(7, 2, 8)
    s.fill(2, 3, lambda r, x: 2 < x < 8, "X")
    return s, ("cat", count(s, "C"))


# 51-60: black holes at the gates, rock walls.

@later(51, "Gatekeepers: each star flanked by two black holes")
def _51(n):
    s = Sketch(12)
    for (r, c) in [(6, 3), (6, 7), (10, 2), (10, 8)]:
        s.guarded(r, c, "s")
    return s, objects_goal(s, "s")


@later(52, "Rock wall: break through to the red seam")
def _52(n):
    s = Sketch(13)
    s.fill(5, 6, lambda r, x: True, "R")
    s.fill(7, 13, lambda r, x: r % 2 == 0 and 2 < x < 8, "r")
    return s, ("red", 14)


@later(53, "The event horizon: a gem at the heart of four black holes")
def _53(n):
    s = Sketch(12)
    s.gem(6, 5, "cyan")
    s.scatter("H", [(3, 5), (6, 1), (6, 9), (9, 5)])
    return s, ("baoshi", 1)


@later(54, "Cats in the attic: two rows of cats under the ceiling, bolts in their middle")
def _54(n):
    s = Sketch(12)
    s.cat_row_around(2, 5)
    s.cat_row_around(4, 5)
    s.scatter("H", [(7, 2), (7, 8)])
    return s, ("cat", count(s, "C"))


@later(55, "Breather: rocks in a checker, diamonds below")
def _55(n):
    s = Sketch(10)
    s.scatter("R", [(r, c) for r in (3, 5, 7) for c in range(1, 10, 3)])
    s.deepest(5, "z", rows=1)
    return s, objects_goal(s, "z")


@later(56, "Two walls: stars behind rock, then behind holes")
def _56(n):
    s = Sketch(14)
    s.fill(4, 5, lambda r, x: int(x) % 2 == 0, "R")
    s.fill(9, 10, lambda r, x: int(x) % 3 == 0, "H")
    s.deepest(5, "s")
    return s, objects_goal(s, "s")


@later(57, "Dark tower: 64 rows, black holes on the way down, diamonds at the foot")
def _57(n):
    s = Sketch(64, towers([5], 6))
    s.fill(52, 64, full)
    s.scatter("H", [(r, 5) for r in (16, 28, 40)])
    s.deepest(5, "z")
    return s, objects_goal(s, "z")


@later(58, "Rock garden of gems")
def _58(n):
    s = Sketch(13)
    s.vault(5, 3, "orange", wall="R")
    s.vault(9, 7, "blue", wall="R")
    return s, ("baoshi", 2)


@later(59, "Zigzag: a red band snaking down between the holes")
def _59(n):
    s = Sketch(14, zigzag(2, 3.0, 10, 2.5))
    s.fill(2, 14, lambda r, x: r % 2 == 0 and abs(x - 5) < 1.1, "r")
    s.scatter("H", [(5, 1), (9, 8)])
    return s, ("red", 14)


@later(60, "Breather: a cat row behind a curtain of rock")
def _60(n):
    s = Sketch(10)
    s.fill(3, 4, lambda r, x: int(x) % 2 == 1, "R")
    s.cat_row(6, 1, 9)
    return s, ("cat", count(s, "C"))


# 61-70: lightning ladders, cats in cages.

@later(61, "Lightning ladder: a bolt at alternating ends of the rows")
def _61(n):
    s = Sketch(13)
    for r in range(3, 13, 2):
        s.put(r, 0 if r % 4 == 1 else cells_in_row(r) - 1, "L")
    s.deepest(5, "s")
    return s, objects_goal(s, "s")


@later(62, "Cat cages: three cages of cats, each with its bolt")
def _62(n):
    s = Sketch(13)
    for (r, c0, c1) in [(4, 0, 4), (4, 6, 10), (8, 2, 8), (11, 0, 5)]:
        s.cat_row(r, c0, c1)
    return s, ("cat", count(s, "C"))


@later(63, "Storm cloud: lightning hidden in the clouds, red scattered below")
def _63(n):
    s = Sketch(13)
    s.scatter("L", [(4, 2), (4, 8), (7, 5)])
    s.cloud(3, 8)
    s.fill(8, 13, lambda r, x: int(x * 2 + r) % 6 == 0, "r")
    return s, ("red", 16)


@later(64, "Conductor: bolts down the middle, gems either side")
def _64(n):
    s = Sketch(13)
    s.gem(6, 2, "yellow")
    s.gem(6, 8, "purple")
    s.scatter("L", [(r, 5) for r in (3, 6, 9)])
    return s, ("baoshi", 2)


@later(65, "Breather: a strike clears the way to the diamonds")
def _65(n):
    s = Sketch(10)
    s.scatter("L", [(4, 0), (4, 10)])
    s.deepest(5, "z", rows=1)
    return s, objects_goal(s, "z")


@later(66, "Cat ring: a ring of cats, a bolt at the heart of each of its rows")
def _66(n):
    s = Sketch(13)
    keep = ring(12, 1.2)
    for r in range(2, 11):
        for c in range(cells_in_row(r)):
            if keep(r, x_of(r, c)) and abs(x_of(r, c) - 5) > 0.6:
                s.put(r, c, "C")
        s.put(r, 5, "L")
    return s, ("cat", count(s, "C"))


@later(67, "Thunder well: 80 rows, bolts every ten, stars at the bottom")
def _67(n):
    s = Sketch(80, towers([5], 7))
    s.fill(68, 80, full)
    s.scatter("L", [(r, 2) for r in range(10, 66, 10)])
    s.deepest(5, "s")
    return s, objects_goal(s, "s")


@later(68, "Crossed wires: lightning and black holes in a lattice")
def _68(n):
    s = Sketch(14, lattice)
    s.scatter("L", [(4, 0), (7, 9), (10, 0)])
    s.scatter("H", [(5, 5), (9, 3), (9, 7)])
    s.deepest(5, "z")
    return s, objects_goal(s, "z")


@later(69, "Cat stairs: a cage on every step")
def _69(n):
    s = Sketch(14, stairs(1.8))
    for r in (4, 7, 10, 13):
        row = [c for c in range(cells_in_row(r)) if s.at(r, c) == "*"]
        if len(row) >= 3:
            s.cat_row(r, row[0], min(row[-1], row[0] + 5))
    return s, ("cat", count(s, "C"))


@later(70, "Breather: red band between two bolts")
def _70(n):
    s = Sketch(10)
    s.fill(4, 6, full, "r")
    s.scatter("L", [(3, 0), (6, 10)])
    return s, ("red", 16)


# 71-80: air pockets and deep shafts.

@later(71, "Air pockets: the stars sit in bubbles of air")
def _71(n):
    s = Sketch(11)
    for (r, c) in [(5, 2), (5, 8), (8, 5), (10, 1), (10, 9)]:
        s.put(r, c, "A")
        s.mark(r, c, "s")
    return s, objects_goal(s, "s")


@later(72, "Bubble column: air up the middle below, cats high on either side")
def _72(n):
    s = Sketch(13)
    s.fill(5, 13, lambda r, x: abs(x - 5) < 0.6, "A")
    s.cat_row(2, 0, 4)
    s.cat_row(2, 6, 10)
    s.cat_row(3, 1, 4)
    s.cat_row(3, 5, 8)
    return s, ("cat", count(s, "C"))


@later(73, "Diving bell: a gem in an air pocket at the foot of a shaft")
def _73(n):
    s = Sketch(44, towers([5], 6))
    s.fill(34, 44, full)
    s.gem(39, 5, "green")
    s.scatter("A", [(36, 3), (36, 7), (42, 2), (42, 8)])
    return s, ("baoshi", 1)


@later(74, "The deep well: 110 rows of shaft, diamonds in the silt")
def _74(n):
    s = Sketch(110, towers([5], 6))
    s.fill(98, 110, full)
    s.scatter("A", [(r, 4) for r in range(20, 96, 15)])
    s.deepest(5, "z")
    return s, objects_goal(s, "z")


@later(75, "Breather: air and bands")
def _75(n):
    s = Sketch(10)
    s.paint(0, 10, "rygbc", band=2)
    s.scatter("A", [(3, 3), (3, 7), (6, 5)])
    return s, ("red", 12)


@later(76, "Twin shafts: two shafts, rungs of red at the bottom of both")
def _76(n):
    s = Sketch(30, towers([2, 8], 3.2))
    s.fill(22, 30, lambda r, x: r % 3 == 0 and (x < 4 or x > 6), "r")
    s.scatter("A", [(12, 2), (18, 8)])
    return s, ("red", 18)


@later(77, "Bubble wrap: air all over, the stars beneath")
def _77(n):
    s = Sketch(13)
    s.scatter("A", [(r, c) for r in range(3, 12, 2) for c in range((r // 2) % 3, 10, 3)])
    s.deepest(5, "s")
    return s, objects_goal(s, "s")


@later(78, "The abyss: 140 rows, cats trapped in the cavern at the bottom")
def _78(n):
    s = Sketch(140, towers([5], 5))
    s.fill(126, 140, full)
    s.cat_row(132, 1, 9)
    s.cat_row(136, 0, 10)
    return s, ("cat", count(s, "C"))


@later(79, "Pearl diver: gems in air bubbles")
def _79(n):
    s = Sketch(14)
    s.gem(5, 3, "cyan")
    s.gem(9, 7, "orange")
    s.scatter("A", [(5, 7), (9, 3), (12, 5)])
    s.cloud(10, 14)
    return s, ("baoshi", 2)


@later(80, "Breather: hanging gardens of air")
def _80(n):
    s = Sketch(11, curtains(4, 2.0))
    s.scatter("A", [(r, c) for r in (4, 8) for c in range(0, 11, 4)])
    s.deepest(4, "z", rows=3)
    return s, objects_goal(s, "z")


# 81-90: vaults.

@later(81, "Bank vault: a gem in crates, a gem in the open")
def _81(n):
    s = Sketch(14)
    s.vault(5, 3, "red")
    s.gem(9, 7, "purple")
    return s, ("baoshi", 2)


@later(82, "Safe deposit: diamonds in boxes of crates")
def _82(n):
    s = Sketch(14)
    for (r, c) in [(6, 2), (6, 8), (11, 5)]:
        s.mark(r, c, "z")
        for (nr, nc) in neighbours(r, c):
            if nr > r:
                s.put(nr, nc, "X")
    s.deepest(2, "z")
    return s, objects_goal(s, "z")


@later(83, "Strongroom: cats behind a wall of rock and a bolt")
def _83(n):
    s = Sketch(14)
    s.fill(4, 5, full, "R")
    s.cat_row(7)
    s.fill(9, 10, full, "R")
    s.cat_row(12, 1, 9)
    return s, ("cat", count(s, "C"))


@later(84, "Red diamond: a diamond-shaped seam of red")
def _84(n):
    s = Sketch(15, diamond_shape(15))
    s.fill(3, 14, lambda r, x: abs(x - 5) + abs(r - 8) * 0.6 < 2.2, "r")
    s.scatter("R", [(5, 2), (5, 8), (11, 3), (11, 7)])
    return s, ("red", 16)


@later(85, "Breather: one vault, open wide")
def _85(n):
    s = Sketch(11)
    s.paint(0, 11, "rygbc", band=2)
    s.vault(6, 5, "blue")
    return s, ("baoshi", 1)


@later(86, "Three vaults in a row")
def _86(n):
    s = Sketch(14)
    s.vault(6, 1, "yellow", wall="R")
    s.vault(6, 5, "green")
    s.vault(6, 9, "red", wall="R")
    return s, ("baoshi", 3)


@later(87, "Treasure pit: stars under crates, under rock, under black holes")
def _87(n):
    s = Sketch(14)
    s.guarded(6, 2, "s", "X")
    s.guarded(6, 8, "s", "R")
    s.guarded(10, 5, "s", "H")
    s.deepest(2, "s")
    return s, objects_goal(s, "s")


@later(88, "The sunken vault: 150 rows down to three gems")
def _88(n):
    s = Sketch(150, towers([5], 6))
    s.fill(136, 150, full)
    s.gem(141, 2, "orange")
    s.gem(141, 8, "cyan")
    s.vault(146, 5, "purple")
    return s, ("baoshi", 3)


@later(89, "Hourglass vault: red stripes in the lower bulb")
def _89(n):
    s = Sketch(15, hourglass(15, 2.0))
    s.fill(9, 15, lambda r, x: r % 2 == 0 and abs(x - 5) < 3.5 and int(x) % 3 != 0, "r")
    s.scatter("X", [(6, 4), (6, 6)])
    return s, ("red", 20)


@later(90, "Breather: cats in a crate cage")
def _90(n):
    s = Sketch(11)
    s.cat_row(6, 2, 8)
    s.scatter("X", [(5, 3), (5, 6), (7, 3), (7, 6)])
    s.paint(0, 5, "roygb", band=2)
    return s, ("cat", count(s, "C"))


# 91-100: everything at once.

@later(91, "Storm over the vault: bolts, clouds and a gem in crates")
def _91(n):
    s = Sketch(15)
    s.vault(9, 5, "purple")
    s.scatter("L", [(4, 0), (4, 10), (12, 5)])
    s.cloud(2, 7)
    return s, ("baoshi", 1)


@later(92, "Minefield: stars among black holes, rocks and air")
def _92(n):
    s = Sketch(15, lattice)
    s.scatter("H", [(5, 2), (8, 8), (11, 4)])
    s.scatter("R", [(5, 8), (8, 2), (11, 6)])
    s.scatter("A", [(7, 5), (10, 1), (10, 9)])
    s.deepest(6, "s")
    return s, objects_goal(s, "s")


@later(93, "Cat fortress: cats behind crates and rock, freed by bolts")
def _93(n):
    s = Sketch(15)
    s.fill(3, 4, full, "X")
    s.cat_row(5)
    s.fill(7, 8, lambda r, x: int(x) % 2 == 0, "R")
    s.cat_row(9, 1, 9)
    s.cat_row(13, 2, 8)
    return s, ("cat", count(s, "C"))


@later(94, "Red river: a red zigzag through clouds and crates")
def _94(n):
    s = Sketch(16, zigzag(2, 3.0, 8, 3.0))
    s.fill(2, 16, lambda r, x: r % 2 == 1 and abs(x - 5) < 2, "r")
    s.scatter("X", [(6, 2), (10, 8)])
    s.cloud(8, 12)
    return s, ("red", 22)


@later(95, "Breather: two gems in the open")
def _95(n):
    s = Sketch(11)
    s.paint(0, 11, "roygbc", band=2)
    s.gem(6, 3, "yellow")
    s.gem(6, 7, "blue")
    return s, ("baoshi", 2)


@later(96, "The gauntlet: diamonds past every kind of bubble")
def _96(n):
    s = Sketch(16)
    s.scatter("A", [(3, 2), (3, 8)])
    s.scatter("R", [(6, 1), (6, 5), (6, 9)])
    s.scatter("H", [(9, 3), (9, 7)])
    s.scatter("L", [(11, 0), (11, 9)])
    s.fill(13, 14, lambda r, x: 2 < x < 8, "X")
    s.deepest(5, "z")
    s.cloud(7, 10)
    return s, objects_goal(s, "z")


@later(97, "Cathedral: cats in the vault of a fifteen-row nave, bolts behind them")
def _97(n):
    s = Sketch(15, arch(8, 1.6))
    s.cat_row_around(2, 5, 4)
    s.cat_row_around(4, 2, 2)
    s.cat_row_around(4, 8, 2)
    s.cloud(1, 6)
    return s, ("cat", count(s, "C"))


@later(98, "Double lock: a gem in a crate vault over a gem behind black holes")
def _98(n):
    s = Sketch(14)
    s.vault(5, 5, "red")
    s.gem(10, 5, "orange")
    s.scatter("H", [(10, 2), (10, 8)])
    return s, ("baoshi", 2)


@later(99, "The maze: red at the heart of a lattice of crates and holes")
def _99(n):
    s = Sketch(16, lattice)
    s.fill(3, 16, lambda r, x: r % 4 == 3 and int(x) % 3 == 0, "X")
    s.fill(9, 14, lambda r, x: abs(x - 5) < 2, "r")
    s.scatter("H", [(6, 5), (12, 1), (12, 9)])
    return s, ("red", 22)


@later(100, "Finale: 120 rows of everything, stars at the very bottom")
def _100(n):
    s = Sketch(120, towers([3, 7], 3))
    s.fill(104, 120, full)
    s.scatter("L", [(r, 3) for r in range(20, 100, 20)])
    s.scatter("H", [(r, 7) for r in range(30, 100, 20)])
    s.scatter("A", [(r, 2) for r in range(25, 100, 25)])
    s.fill(110, 111, lambda r, x: 2 < x < 8, "X")
    s.cloud(106, 109)
    s.deepest(6, "s")
    return s, objects_goal(s, "s")


COLOUR_LETTERS = {"red": "r", "orange": "o", "yellow": "y", "green": "g", "cyan": "c",
                  "blue": "b", "purple": "p", "pink": "k"}
DEFAULT_SHOTS = 90


def later_plan(number, shots, stars):
    """The fields of make_levels.level() for a later level: its drawing, palette and goal, with
    the shots and stars given (None: not tuned yet)."""
    name, draw = LATER[number]
    sketch, (goal_key, goal_number) = draw(number)
    palette = colours_for(number)
    # Set pieces name colours; a colour the palette lacks becomes one it has.
    swap = {}
    for row in sketch.cells:
        for i, ch in enumerate(row):
            if ch in COLOUR_LETTERS.values() and ch not in palette:
                row[i] = swap.setdefault(ch, palette[len(swap) % len(palette)])
    gems = []
    for i, colour in enumerate(sketch.gems()):
        letter = COLOUR_LETTERS[colour]
        if letter not in palette:
            letter = palette[(i + 1) % len(palette)]
        gems.append([k for k, v in COLOUR_LETTERS.items() if v == letter][0])
    breather = number % 5 == 0
    return dict(name=name, rows=sketch.rows(), palette=palette, goal=(goal_key, goal_number),
                shots=shots or DEFAULT_SHOTS, stars=tuple(stars or (1000, 2000, 3000)),
                under=sketch.marks(), over=sketch.overs(), gems=gems,
                cluster=0.6 if breather else 0.4, largest=4 if breather else 3,
                goal_within_supply=goal_key == "red")
