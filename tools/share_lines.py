"""Lets free games follow the line of another game for a stretch, the way games of one program
against itself share their middles, without moving any figure the list is built to meet.

A free game G (one copy, no fixed moves) may be replaced by G' that keeps G's opening and length,
plays the first moves of an unchanged game H that has the same opening, and finishes on its own
with as many lines as G won. Each such swap shifts the entries per target cell and the stacked
moves of X by a small vector; an integer program picks at most one swap per game so the vectors
add up to nearly nothing (the repair after it settles the rest) while the table loses distinct
patterns and (pattern, cell) pairs down to the counts asked for. Only a quarter of the other games
serve as lines to follow, so a shared line is shared by several games at once. The openings (first three moves of a game begun by X, four of one begun by O) stay, so every
key of up to two pieces keeps its entries; the deeper keys the figures name keep theirs because a
swap must give them exactly the entries the old game gave; every other key stays within the
table's limits by the tally.
"""

import collections
import sys

import pulp

import bounded_solve

from completion import complete
from game_rules import expand, lines_completed, mover
from record_figures import contribution
from table_limits import Tally

KEYS_WITH_MANY_ENTRIES = 100  # a key newly reaching this many entries would move a held count
NEW_BRANCHES_PER_KEY = 2


def _opening(n):
    return 3 if n % 2 else 4


def _vector(moves):
    cells, on_o, on_x, _ = contribution(moves)
    v = [0] * 44
    for k, n in cells.items():
        v[k] += n
    v[42], v[43] = on_o, on_x
    return v


def _lines(moves):
    board = ["#"] * 42
    x_first = len(moves) % 2 == 1
    for t, k in enumerate(moves, start=1):
        board[k] = mover(t, x_first)
    return lines_completed(board, moves[-1], "X")


def _mirror(key):
    return "".join(key[6 * (6 - c) + r] for c in range(7) for r in range(6))


class _Counts:
    """Entries per key and per (key, cell) of the whole list."""

    def __init__(self, units):
        self.keys, self.pairs = collections.Counter(), collections.Counter()
        for u in units:
            for p, t, _, _ in expand(u.game):
                self.keys[p] += u.copies
                self.pairs[(p, t)] += u.copies

    def mirrored(self):
        return sum(1 for k in self.keys if _mirror(k) != k and _mirror(k) in self.keys)

    def distinct(self):
        return len(self.keys)

    def change(self, old, new):
        """(distinct keys lost, distinct pairs lost, change of the keys whose mirror image is
        another key) when the single game `old` becomes `new`."""
        old_e, new_e = expand(old), expand(new)
        old_keys = collections.Counter(p for p, _, _, _ in old_e)
        new_keys = collections.Counter(p for p, _, _, _ in new_e)
        old_pairs = collections.Counter((p, t) for p, t, _, _ in old_e)
        new_pairs = collections.Counter((p, t) for p, t, _, _ in new_e)

        def before(p):
            return self.keys[p] > 0

        def after(p):
            return self.keys[p] - old_keys[p] + new_keys[p] > 0

        moved = sorted(p for p in set(old_keys) | set(new_keys) if before(p) != after(p))
        keys_lost = sum(1 for p in moved if before(p)) - sum(1 for p in moved if after(p))
        pair_moved = set(old_pairs) | set(new_pairs)
        pairs_lost = sum(1 for q in pair_moved if self.pairs[q] > 0 and self.pairs[q] - old_pairs[q] + new_pairs[q] == 0) - \
            sum(1 for q in pair_moved if self.pairs[q] == 0 and new_pairs[q] > 0)
        affected = set(moved) | {_mirror(p) for p in moved}
        mirrored = sum((after(p) and after(_mirror(p))) - (before(p) and before(_mirror(p)))
                       for p in affected if _mirror(p) != p)
        return keys_lost, pairs_lost, mirrored


def _guarded(moves, guarded_keys):
    return sorted((p, t, w) for p, t, w, _ in expand(moves) if p in guarded_keys)


def _entries(tally, key):
    return sum(sum(ws.values()) for ws in tally.keys.get(key, {}).values())


def _within_limits(tally, old, new):
    """Whether the swap keeps every key it touches within the limits, and no key newly reaches
    the size of the few largest."""
    before = {k: _entries(tally, k) for k in sorted({p for p, _, _, _ in expand(new)})}
    touched = sorted(set(tally.add(old, -1)) | set(tally.add(new, 1)))
    ok = not tally.broken_keys(touched) and all(
        _entries(tally, k) < KEYS_WITH_MANY_ENTRIES or n >= KEYS_WITH_MANY_ENTRIES for k, n in before.items())
    tally.add(new, -1)
    tally.add(old, 1)
    return ok


def _select(options, max_nodes, penalty, most_keys_lost, most_pairs_lost, least_mirrored_change):
    """At most one swap per game; the swaps' vectors may leave a small remainder, each entry of
    it costing `penalty`, for the repair to settle."""
    prob = pulp.LpProblem("share", pulp.LpMaximize)
    xs = [pulp.LpVariable("s%d" % i, cat="Binary") for i in range(len(options))]
    per_unit = {}
    for x, o in zip(xs, options):
        per_unit.setdefault(o[0], []).append(x)
    for group in per_unit.values():
        if len(group) > 1:
            prob += pulp.lpSum(group) <= 1
    slack = []
    for d in range(44):
        terms = [o[2][d] * x for x, o in zip(xs, options) if o[2][d]]
        if terms:
            up, down = pulp.LpVariable("u%d" % d, lowBound=0), pulp.LpVariable("d%d" % d, lowBound=0)
            prob += pulp.lpSum(terms) == up - down
            slack += [up, down]
    # a position many swaps leave by new cells would name too many cells, or too many sharing
    # its largest sum: at most two new branches per key in one round
    branching = {}
    for x, o in zip(xs, options):
        for key in o[4]:
            branching.setdefault(key, []).append(x)
    for key in sorted(branching):
        if len(branching[key]) > NEW_BRANCHES_PER_KEY:
            prob += pulp.lpSum(branching[key]) <= NEW_BRANCHES_PER_KEY
    prob += pulp.lpSum(o[3][0] * x for x, o in zip(xs, options)) <= most_keys_lost
    prob += pulp.lpSum(o[3][1] * x for x, o in zip(xs, options)) <= most_pairs_lost
    prob += pulp.lpSum(o[3][2] * x for x, o in zip(xs, options)) >= least_mirrored_change
    prob += pulp.lpSum((o[3][0] + o[3][1]) * x for x, o in zip(xs, options)) - penalty * pulp.lpSum(slack)
    if not bounded_solve.solve(prob, max_nodes=max_nodes):
        return []
    print("share: remainder", sum(v.value() for v in slack), file=sys.stderr)
    return [options[i] for i, x in enumerate(xs) if x.value() and x.value() > 0.5]


def share_lines(units, guarded_keys, rng, avoid_for, keys_goal, pairs_goal, mirrored_goal, rounds=3, tries=14,
                max_nodes=1000, penalty=12, trunks=0.25):
    """units: objects with .game, .copies, .tag and .forced (the games changed in place); only
    free games of one copy change. guarded_keys: keys whose entries must stay exactly as they
    are. The swaps stop at `keys_goal` distinct keys and `pairs_goal` distinct (key, cell) pairs,
    and keep the keys whose mirror image is another key at `mirrored_goal` or more (each goal as
    far as the estimate of every swap on its own holds together). Returns the number of games
    changed."""
    free = [i for i, u in enumerate(units) if u.tag == "free" and u.copies == 1]
    changed = set()
    for round_ in range(rounds):
        counts = _Counts(units)
        tally = Tally()
        for u in units:
            tally.add(u.game, u.copies)
        most_lost = counts.distinct() - keys_goal
        most_pairs_lost = len(counts.pairs) - pairs_goal
        least_mirrored = min(0, mirrored_goal - counts.mirrored())
        print("share: keys", counts.distinct(), "pairs", len(counts.pairs), "mirrored", counts.mirrored(), file=sys.stderr)
        if most_lost <= 0:
            break
        taken = {tuple(u.game) for u in units}
        movers = set(rng.sample(free, len(free) // 2))
        anchors = collections.defaultdict(list)
        # few lines to follow, so the games that share one share it many times over, as repeated
        # play makes them
        for i, u in enumerate(units):
            if i not in movers and rng.random() < trunks:
                anchors[(len(u.game) % 2, tuple(u.game[:_opening(len(u.game))]))].append(i)
        options, proposed = [], set()
        for i in sorted(movers):
            u = units[i]
            g = u.game
            n, j0 = len(g), _opening(len(g))
            partners = anchors.get((n % 2, tuple(g[:j0])), [])
            if not partners:
                continue
            base, lines, guard = _vector(g), _lines(g), _guarded(g, guarded_keys)
            best = {}
            for _ in range(tries):
                h = units[rng.choice(partners)].game
                top = min(len(h) - 1, n - 2)
                if top <= j0:
                    continue
                keep = rng.randint(max(j0, (j0 + top) // 2), top)
                new = complete(h[:keep], n, rng, budget=3000, win_lines=lines, avoid=avoid_for(u),
                               stack_bias=rng.uniform(0.1, 0.45))
                if new is None or tuple(new) in taken or tuple(new) in proposed or tuple(new) in best:
                    continue
                if any(new[t - 1] != k for t, k in u.forced.items()) or _guarded(new, guarded_keys) != guard:
                    continue
                change = counts.change(g, new)
                if change[0] + change[1] <= 0 or not _within_limits(tally, g, new):
                    continue
                old_pairs = {(p, t) for p, t, _, _ in expand(g)}
                branches = sorted({p for p, t, _, _ in expand(new) if (p, t) not in old_pairs and not counts.pairs[(p, t)]})
                best[tuple(new)] = ([a - b for a, b in zip(_vector(new), base)], change, branches)
            for new, (delta, change, branches) in best.items():
                proposed.add(new)
                options.append((i, list(new), delta, change, branches))
        chosen = _select(options, max_nodes, penalty, most_lost, most_pairs_lost, least_mirrored)
        # swaps that together take a key beyond a limit are left out, the latest first; the
        # repair that follows settles what they leave of the totals
        for i, new, _, _, _ in chosen:
            tally.add(units[i].game, -1)
            tally.add(new, 1)
        picked = len(chosen)
        for k in range(len(chosen) - 1, -1, -1):
            i, new = chosen[k][0], chosen[k][1]
            keys = {p for p, _, _, _ in expand(new)}
            if tally.broken_keys(keys):
                tally.add(new, -1)
                tally.add(units[i].game, 1)
                del chosen[k]
        for i, new, _, _, _ in chosen:
            units[i].game = new
            changed.add(i)
        print("share round", round_, "options", len(options), "chosen", picked, "kept", len(chosen),
              "keys lost", sum(o[3][0] for o in chosen), file=sys.stderr)
    return len(changed)
