"""The last step of the generator: replace the tails of a few games so the totals the selection
left a little off (entries per target cell, stacked moves of X, lines of the winning move) meet
the required ones exactly.

Only games that occur once and are free of fixed moves are touched, and each keeps its length
and at least its first nine moves: the keys of up to seven pieces, the lengths and so every
count by weight and pieces stay as they were (the checker guards the deeper keys it shows). Each candidate tail changes a game's figures by a
small vector; an exact integer program picks at most one tail per game whose vectors add up to
what is missing.
"""

import sys

import pulp

import bounded_solve

from completion import complete
from record_figures import contribution

KEEP_AT_LEAST = 9  # moves every repaired game keeps from its start
MAX_LINES = 7


def _vector(moves):
    cells, on_o, on_x, lines = contribution(moves)
    v = [0] * (42 + 2 + MAX_LINES)
    for k, n in cells.items():
        v[k] += n
    v[42], v[43] = on_o, on_x
    v[44 + lines - 1] += 1
    return v


def _goal_vector(cells, on_o, on_x, lines):
    v = list(cells) + [on_o, on_x] + [0] * MAX_LINES
    for k, n in lines.items():
        v[44 + k - 1] = n
    return v


def _size(v):
    """Distance in moves: a cell's entries move three at a time."""
    return sum(abs(x) // 3 for x in v[:42]) + sum(abs(x) for x in v[42:])


def _tail(u, rng, win_lines=None):
    n = len(u.game)
    lo = max(len(u.prefix), max(u.forced, default=0), KEEP_AT_LEAST)
    if lo > n - 2:
        return None
    keep = rng.randint(max(lo, n - 10), n - 2)
    return complete(u.game[:keep], n, rng, budget=3000, win_lines=win_lines, stack_bias=rng.uniform(0.0, 0.5))


def _select(options, need):
    """At most one option per game, adding up to `need` exactly; None when none does."""
    prob = pulp.LpProblem("repair", pulp.LpMinimize)
    xs = [pulp.LpVariable("t%d" % i, cat="Binary") for i in range(len(options))]
    per_unit = {}
    for x, (ui, _, _) in zip(xs, options):
        per_unit.setdefault(ui, []).append(x)
    for group in per_unit.values():
        if len(group) > 1:
            prob += pulp.lpSum(group) <= 1
    for d in range(len(need)):
        terms = [v[d] * x for x, (_, _, v) in zip(xs, options) if v[d]]
        if terms or need[d]:
            prob += pulp.lpSum(terms) == need[d]
    prob += pulp.lpSum(xs)
    if not bounded_solve.solve(prob, max_nodes=20000):
        return None
    return [options[i] for i, x in enumerate(xs) if x.value() and x.value() > 0.5]


def _within_limits(tally, old, new):
    """Whether swapping game `old` for `new` leaves every key the two touch within the limits."""
    touched = set(tally.add(old, -1)) | set(tally.add(new, 1))
    ok = not tally.broken_keys(touched)
    tally.add(new, -1)
    tally.add(old, 1)
    return ok


def repair(units, rng, target_cells, on_o_goal, on_x_goal, lines_goal, tally, rounds=8, per_unit=6):
    """Changes the tails of some free games in place (u.game, and the tally of the table with
    them) until the totals meet the goals, each new tail keeping the keys it touches within the
    limits. Returns the number of games changed, or None when the candidates never add up."""
    total = [0] * (42 + 2 + MAX_LINES)
    for u in units:
        for d, x in enumerate(_vector(u.game)):
            total[d] += x * u.copies
    need = [g - t for g, t in zip(_goal_vector(target_cells, on_o_goal, on_x_goal, lines_goal), total)]
    if not any(need):
        return 0
    print("repair: missing", {d: x for d, x in enumerate(need) if x}, file=sys.stderr)
    free = [i for i, u in enumerate(units) if u.tag == "free" and u.copies == 1]
    taken = {tuple(u.game) for u in units}
    short_lines = [k for k in range(1, MAX_LINES + 1) if need[44 + k - 1] > 0]
    options = []
    seen = set()
    proposed = {}  # tail -> the game it was made for, so no two games end up equal
    for round_ in range(rounds):
        for ui in free:
            u = units[ui]
            base = _vector(u.game)
            for _ in range(per_unit):
                lines = rng.choice(short_lines) if short_lines and rng.random() < 0.3 else None
                g = _tail(u, rng, lines)
                if g is None or tuple(g) in taken or (ui, tuple(g)) in seen or proposed.get(tuple(g), ui) != ui:
                    continue
                seen.add((ui, tuple(g)))
                proposed[tuple(g)] = ui
                delta = [a - b for a, b in zip(_vector(g), base)]
                # keep the tails that take a step towards the goal and none away from it
                if any(delta) and _size([n - d for n, d in zip(need, delta)]) < _size(need) and \
                        _within_limits(tally, u.game, g):
                    options.append((ui, g, delta))
        chosen = _select(options, need)
        print("repair round", round_, "options", len(options), "solved" if chosen else "not yet", file=sys.stderr)
        if chosen:
            for ui, g, _ in chosen:
                tally.add(units[ui].game, -1)
                tally.add(g, 1)
                units[ui].game = g
            return len(chosen)
    return None
