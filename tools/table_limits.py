"""The largest figures the table may reach on one key, and a running tally of the table that
tells which keys go beyond them.

Each limit is reached exactly by a key the fixed records pin (O alone on D1, B1 of X D1 / O E1,
the 9- and 8-piece keys of the largest sums, the key whose four cells share the largest sum),
so every other key has to stay at or below it."""

from game_rules import expand

ENTRIES_PER_KEY = 438
CELLS_PER_KEY = 11
ENTRIES_PER_PAIR = 120
COPIES_OF_ONE_ENTRY = 118
SUM_PER_PAIR = 702
SUM_PER_KEY = 949
SUM_ON_UNPLAYABLE_CELL = 432
CELLS_SHARING_THE_LARGEST_SUM = 4


def playable(pattern, k):
    return k % 6 == 0 or pattern[k - 1] != "#"


class Tally:
    """Per key, per target cell, the number of entries of each weight."""

    def __init__(self):
        self.keys = {}

    def add(self, moves, copies=1):
        """Adds (or with negative copies takes away) one game's record; returns its keys."""
        touched = []
        for pattern, target, weight, _ in expand(moves):
            cells = self.keys.setdefault(pattern, {})
            weights = cells.setdefault(target, {})
            weights[weight] = weights.get(weight, 0) + copies
            if not weights[weight]:
                del weights[weight]
                if not weights:
                    del cells[target]
                    if not cells:
                        del self.keys[pattern]
            touched.append(pattern)
        return touched

    def broken(self, key):
        """The limits the key goes beyond (an empty list when none)."""
        cells = self.keys.get(key)
        if not cells:
            return []
        out = []
        entries = {k: sum(ws.values()) for k, ws in cells.items()}
        sums = {k: sum(w * n for w, n in ws.items()) for k, ws in cells.items()}
        if sum(entries.values()) > ENTRIES_PER_KEY:
            out.append("entries per key")
        if len(cells) > CELLS_PER_KEY:
            out.append("cells per key")
        if max(entries.values()) > ENTRIES_PER_PAIR:
            out.append("entries per pair")
        if max(n for ws in cells.values() for n in ws.values()) > COPIES_OF_ONE_ENTRY:
            out.append("copies of one entry")
        if max(sums.values()) > SUM_PER_PAIR:
            out.append("sum per pair")
        if sum(sums.values()) > SUM_PER_KEY:
            out.append("sum per key")
        if any(s > SUM_ON_UNPLAYABLE_CELL and not playable(key, k) for k, s in sums.items()):
            out.append("sum on an unplayable cell")
        top = max(sums.values())
        if sum(1 for s in sums.values() if s == top) > CELLS_SHARING_THE_LARGEST_SUM:
            out.append("cells sharing the largest sum")
        return out

    def broken_keys(self, keys=None):
        """The keys among `keys` (all when None) that go beyond a limit, in a fixed order."""
        return sorted(k for k in (self.keys if keys is None else set(keys)) if self.broken(k))

    def cells_to_thin(self, key):
        """The target cells of a broken key whose games, routed elsewhere, bring it back within
        the limits: the rarest cells when it names too many, else those with the most."""
        cells = self.keys[key]
        entries = {k: sum(ws.values()) for k, ws in cells.items()}
        sums = {k: sum(w * n for w, n in ws.items()) for k, ws in cells.items()}
        if len(cells) > CELLS_PER_KEY:
            low = min(entries.values())
            return sorted(k for k, n in entries.items() if n == low)
        top = max(sums.values())
        return sorted(k for k in cells if sums[k] == top or entries[k] > ENTRIES_PER_PAIR or
                      (sums[k] > SUM_ON_UNPLAYABLE_CELL and not playable(key, k)))


def tally_of(units):
    t = Tally()
    for u in units:
        t.add(u.game, u.copies)
    return t
