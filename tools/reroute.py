"""Sends games off the keys that go beyond the table's limits. Such a game keeps its opening and
its fixed moves, and continues differently from a move before it reached the key; the totals it
shifts are left to the repair that follows."""

import sys

from completion import complete
from game_rules import exchange, expand, positions


def _pairs(moves):
    return {(p, t) for p, t, _, _ in expand(moves)}


def _reaches(moves, key):
    """The number of moves after which the game's position, or its exchange, is the key."""
    for j, p in enumerate(positions(moves)):
        if key in (p, exchange(p)):
            return j
    return None


def reroute(units, rng, tally, avoid_for, attempts=60):
    """Changes u.game of units in place (and the tally with them) until no key goes beyond a
    limit. Returns the number of changes, or None when a key cannot be brought back."""
    pairs = [_pairs(u.game) for u in units]
    taken = {tuple(u.game) for u in units}
    changes = 0
    bad = set(tally.broken_keys())
    for _ in range(20000):
        if not bad:
            return changes
        key = min(bad)
        cells = tally.cells_to_thin(key)
        reasons = tally.broken(key)
        through = [i for i, ps in enumerate(pairs) if any((key, k) in ps for k in cells)]
        # games of their own first; fixed records only when nothing else passes there
        through.sort(key=lambda i: (units[i].tag != "free", units[i].copies > 1, i))
        moved = False
        for i in through[:20]:
            u = units[i]
            j = _reaches(u.game, key)
            lo = len(u.prefix)
            if j is None or j - 1 < lo:
                continue
            for _ in range(attempts):
                keep = rng.randint(max(lo, j - 6), j - 1)
                g = complete(u.game[:keep], len(u.game), rng, budget=3000, avoid=avoid_for(u),
                             stack_bias=rng.uniform(0.1, 0.45))
                if g is None or tuple(g) in taken or any((key, k) in _pairs(g) for k in cells):
                    continue
                touched = set(tally.add(u.game, -u.copies)) | set(tally.add(g, u.copies))
                now = set(tally.broken_keys(touched))
                if now - {key} <= bad:
                    bad = (bad - touched) | now
                    taken.discard(tuple(u.game))
                    taken.add(tuple(g))
                    u.game, pairs[i] = g, _pairs(g)
                    changes += 1
                    moved = True
                    break
                tally.add(g, -u.copies)
                tally.add(u.game, u.copies)
            if moved:
                break
        if not moved:
            print("reroute: no way around", key, reasons, file=sys.stderr)
            return None
    return None
