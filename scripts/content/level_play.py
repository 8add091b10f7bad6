"""A quick greedy player for level design: the grid rules without the physics.

It answers "can a plain player win this level with these shots, and what does a win score?"
before anyone plays it. A shot may go to any empty cell that an open path of empty cells joins
to the space under the bubbles (aim and bank shots are assumed good); the rules applied are the
game's: groups of three or more of one key burst, air pops when touched, a bubble placed next to
lightning fires its row, rocks break beside a bursting ordinary bubble, black holes swallow three
shots, gems break on their colour and take any other, cut-off bubbles fall (kinds 1, 3, 4, 5, 6
vanish in place, lightning fires first). The launcher offers the pool's keys that hang in the
lowest eight rows, as the game's does. Clouds change nothing here: they only hide a colour.

Scores are estimates: a bubble caught by a jar is worth JAR_POINTS on average.
"""
import random

ROWS = 200
COLS = 11
JAR_POINTS = 400

# A cell: (key, kind, piece, colour, lives); None when empty.
KEY, KIND, PIECE, COLOUR, LIVES = range(5)


def valid(r, c):
    return 0 <= r < ROWS and 0 <= c < COLS - (r % 2)


def _around(r, c):
    if not valid(r, c):
        return []
    side = c + 1 if r % 2 else c - 1
    out = []
    for rr, cc in ((r, c - 1), (r, c + 1), (r - 1, c), (r + 1, c), (r - 1, side), (r + 1, side)):
        if valid(rr, cc):
            out.append(rr * COLS + cc)
    return out


NEIGHBOURS = [_around(i // COLS, i % COLS) for i in range(ROWS * COLS)]


class Board:
    """The grid, the objects under it and the goal bookkeeping of one play."""

    def __init__(self, cells, tiles, goal, goal_arm, arm_of, colour_of):
        self.cells = cells
        self.tiles = tiles  # cell index -> bottom-object key
        self.goal_type, self.goal_key, self.goal_number = goal
        self.goal_arm = goal_arm
        self.arm_of = arm_of
        self.colour_of = colour_of
        self.marked = 0  # goal bubbles removed (kinds 1 and 2)
        self.score = 0
        self.removed = 0
        self.fallen = 0
        self.lost = 0  # goal bubbles that fell and so can no longer count

    def copy(self):
        b = Board.__new__(Board)
        b.__dict__.update(self.__dict__)
        b.cells = list(self.cells)
        return b

    # -- look-ups ---------------------------------------------------------------------------

    def lowest_row(self):
        for i in range(len(self.cells) - 1, -1, -1):
            if self.cells[i] is not None:
                return i // COLS
        return -1

    def goal_count(self):
        if self.goal_type == 0:
            return sum(1 for i in self.tiles if self.cells[i] is None)
        return self.marked

    def won(self):
        return self.goal_count() >= self.goal_number

    def launcher_keys(self, pool):
        """The pool's keys hanging in the eight rows over the first empty row; all when none."""
        bottom = 0
        for r in range(ROWS):
            if all(self.cells[r * COLS + c] is None for c in range(COLS - r % 2)):
                bottom = r
                break
        present = set()
        for r in range(bottom - 1, max(bottom - 9, -1), -1):
            for c in range(COLS - r % 2):
                cell = self.cells[r * COLS + c]
                if cell is not None:
                    present.add(cell[KEY])
        found = [k for k in pool if k in present]
        return found or list(pool)

    # -- the rules --------------------------------------------------------------------------

    def remove(self, i, lowest):
        """A bubble's removal in place, with what it sets off (rocks, its own lightning)."""
        work = [i]
        while work:
            j = work.pop(0)
            cell = self.cells[j]
            if cell is None:
                continue
            self.cells[j] = None
            self.removed += 1
            kind = cell[KIND]
            if self.goal_type == 1 and self.arm_of[cell[KEY]] == self.goal_arm:
                self.marked += 1
            if self.goal_type == 2 and kind == 6 and cell[PIECE] == 0:
                self.marked += 1
            self.score += {0: 5, 1: 20, 4: 300}.get(kind, 0)
            if kind == 0:
                for n in NEIGHBOURS[j]:
                    if self.cells[n] is not None and self.cells[n][KIND] == 3:
                        work.append(n)
            elif kind == 2:
                work.extend(self.row_with_bodies(j // COLS, lowest))

    def row_with_bodies(self, r, lowest):
        """Cells of row r that a lightning clears: bodiless gem pieces and rows too far above
        the lowest one (they have no body) survive."""
        if r < lowest - 12:
            return []
        out = []
        for c in range(COLS - r % 2):
            cell = self.cells[r * COLS + c]
            if cell is not None and not (cell[KIND] == 6 and cell[PIECE] != 0):
                out.append(r * COLS + c)
        return out

    def fire_lightning(self, i, lowest):
        if self.cells[i] is not None and self.cells[i][KIND] == 2:
            for j in self.row_with_bodies(i // COLS, lowest):
                self.remove(j, lowest)

    def fall(self, lowest):
        while True:
            held = set()
            queue = [c for c in range(COLS) if self.cells[c] is not None]
            held.update(queue)
            while queue:
                j = queue.pop()
                for n in NEIGHBOURS[j]:
                    if n not in held and self.cells[n] is not None:
                        held.add(n)
                        queue.append(n)
            loose = [j for j, cell in enumerate(self.cells) if cell is not None and j not in held]
            if not loose:
                return
            again = False
            for j in loose:
                cell = self.cells[j]
                if cell is None:
                    continue
                if cell[KIND] == 2:
                    self.fire_lightning(j, lowest)
                    again = True  # the row is gone: look again at what still hangs
                    break
                if cell[KIND] == 0:
                    self.cells[j] = None
                    self.fallen += 1
                    if self.goal_type == 1 and self.arm_of[cell[KEY]] == self.goal_arm:
                        self.lost += 1
                    self.score += JAR_POINTS
                else:
                    self.remove(j, lowest)
            if not again:
                return

    def group(self, i):
        key = self.cells[i][KEY]
        out, seen = [i], {i}
        k = 0
        while k < len(out):
            for n in NEIGHBOURS[out[k]]:
                if n not in seen and self.cells[n] is not None and self.cells[n][KEY] == key:
                    seen.add(n)
                    out.append(n)
            k += 1
        return out

    def gem_next_to(self, i):
        for n in NEIGHBOURS[i]:
            cell = self.cells[n]
            if cell is not None and cell[KIND] == 6:
                for m in NEIGHBOURS[n]:
                    centre = self.cells[m]
                    if centre is not None and centre[KIND] == 6 and centre[PIECE] == 0:
                        return m
                return None
        return None

    def shoot(self, key, t):
        """One shot of `key` that ends at empty cell t. Returns what happened, for the player."""
        lowest = max(self.lowest_row(), t // COLS)
        for n in NEIGHBOURS[t]:
            cell = self.cells[n]
            if cell is not None and cell[KIND] == 4:  # swallowed on the way in
                if cell[LIVES] <= 1:
                    self.remove(n, lowest)
                    self.fall(lowest)
                else:
                    self.cells[n] = cell[:LIVES] + (cell[LIVES] - 1,)
                return "swallowed"
        for n in NEIGHBOURS[t]:
            cell = self.cells[n]
            if cell is not None and cell[KIND] == 1:  # popped; the shot flies on to t
                self.remove(n, lowest)
                break
        colour = self.colour_of[key]
        self.cells[t] = (key, 0, 0, colour, 3)
        for n in NEIGHBOURS[t]:
            self.fire_lightning(n, lowest)
        if self.cells[t] is not None:
            members = self.group(t)
            if len(members) >= 3:
                for j in members:
                    self.remove(j, lowest)
        outcome = "placed"
        centre = self.gem_next_to(t)
        if centre is not None:
            if self.cells[centre][COLOUR] == colour:
                for n in NEIGHBOURS[centre]:
                    self.remove(n, lowest)
                self.remove(t, lowest)
                self.remove(centre, lowest)
            else:
                self.cells[centre] = self.cells[centre][:COLOUR] + (colour, 3)
                outcome = "recoloured"
        self.fall(lowest)
        return outcome

    def reachable_targets(self):
        """Empty cells a shot can end in: joined to the open space under the bubbles by empty
        cells, and touching a bubble or the ceiling."""
        lowest = self.lowest_row()
        if lowest < 0:
            return []
        seed_row = min(lowest + 1, ROWS - 1)
        stack = [seed_row * COLS + c for c in range(COLS - seed_row % 2)
                 if self.cells[seed_row * COLS + c] is None]
        seen = set(stack)
        while stack:
            j = stack.pop()
            for n in NEIGHBOURS[j]:
                if n not in seen and self.cells[n] is None and n // COLS <= seed_row:
                    seen.add(n)
                    stack.append(n)
        out = []
        for j in seen:
            if j // COLS == 0 or any(self.cells[n] is not None for n in NEIGHBOURS[j]):
                out.append(j)
        out.sort()
        return out

    def finish_score(self):
        """Completion: what still hangs drops (when it has a body) and scores."""
        lowest = self.lowest_row()
        points = 0
        for j, cell in enumerate(self.cells):
            if cell is None:
                continue
            if cell[KIND] == 0 and j // COLS >= lowest - 12:
                points += JAR_POINTS
            else:
                points += {1: 20, 4: 300}.get(cell[KIND], 0)
        return points


def evaluate(board, key, t, rng):
    trial = board.copy()
    before = trial.goal_count()
    lowest = trial.lowest_row()
    outcome = trial.shoot(key, t)
    gone = (trial.removed - board.removed) + (trial.fallen - board.fallen)
    value = 1000.0 * (trial.goal_count() - before) + 4.0 * (trial.fallen - board.fallen)
    value += 3.0 * (trial.removed - board.removed) - 300.0 * (trial.lost - board.lost)
    if trial.won():
        value += 1e6
    if outcome == "swallowed":
        value += 2.0
    elif gone == 0:
        value -= 4.0
        value += 2.0 * sum(1 for n in NEIGHBOURS[t]
                           if board.cells[n] is not None and board.cells[n][KEY] == key)
        if t // COLS > lowest:
            value -= 2.0
        if outcome == "recoloured":
            value += 1.0
    return value + rng.random() * 0.5, trial


def play(board, pool, shots, seed):
    """One greedy play. Returns (won, shots used, estimated score)."""
    rng = random.Random(seed)

    def draw():
        keys = board.launcher_keys(pool)
        return keys[min(int(rng.random() * len(keys)), len(keys) - 1)]

    current, waiting = draw(), (draw() if shots > 1 else None)
    used = 0
    while used < shots:
        targets = board.reachable_targets()
        if not targets:
            break
        best = None
        for slot, key in enumerate((current, waiting)):
            if key is None:
                continue
            for t in targets:
                value, trial = evaluate(board, key, t, rng)
                if best is None or value > best[0]:
                    best = (value, trial, slot)
        _, board, slot = best
        used += 1
        if board.won():
            return True, used, board.score + board.finish_score() + JAR_POINTS * (shots - used)
        left = waiting if slot == 0 else current
        if left is not None and left not in board.launcher_keys(pool):
            left = draw()
        current, waiting = left, (draw() if shots - used > 1 else None)
        if current is None:
            break
    return False, used, board.score
