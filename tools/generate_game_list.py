#!/usr/bin/python3
"""Generates src/patterns/builtin_game_list.txt: 1,492 legal games won by X whose records give
the built-in table its required rows and totals, many of them following each other's lines for a
stretch so the table has about the required number of distinct keys. Deterministic for a given
seed (every solver run is bounded by search nodes, never by time). Needs the
Debian packages coinor-cbc and python3-pulp; the game and its tests never run it.

  tools/generate_game_list.py [--seed N] [--out PATH]
"""

import argparse
import collections
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from completion import complete  # noqa: E402
from game_rules import cell, check_game, expand, format_game, mover, record_size  # noqa: E402
from arrange import arrange  # noqa: E402
import length_plan  # noqa: E402
import openings  # noqa: E402
from record_figures import contribution  # noqa: E402
from repair import repair  # noqa: E402
from reroute import reroute  # noqa: E402
from share_lines import share_lines  # noqa: E402
from table_limits import tally_of  # noqa: E402
import fixed_records as fr  # noqa: E402
from targets import DISTINCT_KEYS, DISTINCT_PAIRS, MIRRORED_KEYS, TARGET  # noqa: E402

D1, D2, D3, D4, D5, C1, E1, G1, B1, A1, B2 = (cell(x) for x in ("D1", "D2", "D3", "D4", "D5", "C1", "E1", "G1", "B1", "A1", "B2"))
K2_X5 = {E1: 56, B1: 23, A1: 18, D3: 3}
ON_TOP_O, ON_TOP_X = 4757, 4608
WIN_LINES = {1: 1276, 2: 169, 3: 40, 4: 6, 5: 1}
# multiplicities of the games that occur more than once, besides the two 7-move games (4 and
# 5 copies) and the 15-move game begun by X that occurs 12 times
GROUPS = [2] * 54 + [3] * 22 + [4] * 2 + [5] * 1 + [6] * 2 + [7] * 2 + [8] + [10]
REPEAT_ENTRIES = 6113


class Unit:
    """One distinct game: its opening, the moves it must make, its length and copies."""

    def __init__(self, n, copies, prefix, forced=None, tag=""):
        self.n, self.copies, self.prefix, self.forced, self.tag = n, copies, list(prefix), dict(forced or {}), tag
        self.candidates = []
        self.choice = 0


def plan_lengths(rng, units_fixed):
    need = collections.Counter(u.n for u in units_fixed for _ in range(u.copies))
    plan = length_plan.plan({n: c for n, c in need.items()})
    pool = collections.Counter(plan)
    pool.subtract(need)
    return pool


def choose_group_lengths(rng, pool):
    """Lengths for the repeated games so their extra copies hold the required entries."""
    twelve = 15
    pool[twelve] -= 12
    extra_fixed = (fr.SEVEN_A1_TO_D1_COPIES - 1 + fr.SEVEN_B1_TO_E1_COPIES - 1) * 9 + 11 * record_size(15)
    goal = REPEAT_ENTRIES - extra_fixed
    x_extra_goal = 78 - (fr.SEVEN_A1_TO_D1_COPIES - 1 + fr.SEVEN_B1_TO_E1_COPIES - 1) - 11
    lengths = [n for n in pool if n >= 16]
    for _ in range(2000):
        avail = collections.Counter(pool)
        chosen = []
        for m in GROUPS:
            opts = [n for n in lengths if avail[n] >= m + 2]
            n = rng.choice(opts)
            avail[n] -= m
            chosen.append(n)
        for _ in range(20000):
            total = sum((m - 1) * record_size(n) for m, n in zip(GROUPS, chosen))
            x_extra = sum(m - 1 for m, n in zip(GROUPS, chosen) if n % 2)
            if total == goal and x_extra == x_extra_goal:
                for m, n in zip(GROUPS, chosen):
                    pool[n] -= m
                return chosen
            i = rng.randrange(len(GROUPS))
            m = GROUPS[i]
            opts = [n for n in lengths if avail[n] >= m + 2]
            n = rng.choice(opts)
            new = list(chosen)
            new[i] = n
            nt = sum((mm - 1) * record_size(nn) for mm, nn in zip(GROUPS, new))
            nx = sum(mm - 1 for mm, nn in zip(GROUPS, new) if nn % 2)
            if abs(nt - goal) + 40 * abs(nx - x_extra_goal) <= abs(total - goal) + 40 * abs(x_extra - x_extra_goal):
                avail[chosen[i]] += m
                avail[n] -= m
                chosen = new
    raise SystemExit("no lengths for the repeated games")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=20240611)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "src", "patterns", "builtin_game_list.txt"))
    ap.add_argument("--candidates", type=int, default=8)
    ap.add_argument("--rounds", type=int, default=12)
    args = ap.parse_args()
    rng = random.Random(args.seed)

    # ---- the records fixed wholly or in their first moves ----
    fixed = []
    specials = fr.fixed_prefixes(rng)
    for moves, first, count, tag in specials:
        if tag == "forty_to_e4":
            fixed.append(Unit(40, 1, moves, tag=tag))
        elif tag == "sixteen_to_d4":
            fixed.append(Unit(16, 1, moves, tag=tag))
        elif tag in ("seven_a1_to_d1", "seven_b1_to_e1"):
            fixed.append(Unit(7, count, moves, tag=tag))
        elif tag == "opening_d1_to_g1":
            fixed.append(Unit(32, 1, moves, tag=tag))
        elif tag in ("eight_exchanged_d4", "eight_exchanged_b2"):
            target = D4 if tag == "eight_exchanged_d4" else B2
            for _ in range(count):
                fixed.append(Unit(None, 1, moves, {11: target}, tag))
        else:
            for _ in range(count):
                fixed.append(Unit(None, 1, moves, tag=tag))
    # lengths of the fixed records that only have a prefix: any planned length that leaves room
    pool = plan_lengths(rng, [u for u in fixed if u.n])
    for u in fixed:
        if u.n is None:
            x_first = mover(1, True) == "X" and u.tag.startswith(("eight_exchanged", "known_o_entry"))
            lo = max(len(u.prefix), max(u.forced, default=0)) + 2
            opts = [n for n in pool if pool[n] > 0 and n >= max(lo, 15) and (n % 2 == 1) == x_first]
            u.n = rng.choice(opts)
            pool[u.n] -= 1
    group_lengths = choose_group_lengths(rng, pool)

    # ---- openings ----
    reserved_a, reserved_c = collections.Counter(), collections.Counter()
    k2_reserved = collections.Counter()
    for u in fixed:
        if u.n % 2:
            reserved_a[tuple(u.prefix[:3])] += u.copies
            if tuple(u.prefix[:3]) == (D1, D2, C1):
                k2_reserved[u.prefix[4]] += u.copies
        else:
            reserved_c[tuple(u.prefix[:4])] += u.copies
    a_counts, c_counts = openings.solve(reserved_a, reserved_c, k2_reserved, seed=args.seed)

    # X's third move where a three-piece key fixes it
    x5_pool = collections.defaultdict(list)  # prefix -> list of (forced dict)
    for c, k in K2_X5.items():
        x5_pool[(D1, D2, C1)] += [{5: c}] * (k - c_counts.get((D1, D2, C1, c), 0) - k2_reserved.get(c, 0))
    x5_pool[(D1, D2, D3)] += [{4: D4, 5: D5}] * 4
    x5_pool[(D1, D2, D3)] += [{5: D4}] * (9 - c_counts.get((D1, D2, D3, D4), 0))
    x5_pool[(D1, D2, D3)] += [{5: E1}] * (1 - c_counts.get((D1, D2, D3, E1), 0))
    x5_pool[(D1, G1, D2)] += [{4: D3, 5: D4}] * a_counts.get((D1, G1, D2), 0)
    for p in ((C1, E1, D1), (D1, E1, C1)):
        x5_pool[p] += [{5: B1}] * a_counts.get(p, 0)

    # ---- units: the distinct games ----
    slots_a = collections.Counter(a_counts)
    slots_a.subtract(reserved_a)
    slots_c = collections.Counter(c_counts)
    slots_c.subtract(reserved_c)
    units = list(fixed)
    multis = [(12, 15)] + sorted(zip(GROUPS, group_lengths), reverse=True)
    singles = [n for n in pool for _ in range(pool[n])]
    rng.shuffle(singles)
    for m, n in multis + [(1, n) for n in singles]:
        slots = slots_a if n % 2 else slots_c
        opts = [p for p, k in slots.items() if k >= m and (m == 1 or p[:3] not in x5_pool)]
        p = rng.choice(sorted(opts))
        slots[p] -= m
        forced = {}
        if n % 2 and p in x5_pool:
            forced = x5_pool[p].pop(rng.randrange(len(x5_pool[p])))
        units.append(Unit(n, m, p, forced, "free"))
    assert all(v == 0 for v in slots_a.values()) and all(v == 0 for v in slots_c.values())
    assert sum(u.copies for u in units) == 1492, sum(u.copies for u in units)

    # ---- completions ----
    def avoid_for(u):
        def avoid(t, k, moves):
            if t in u.forced:
                return k != u.forced[t]
            # X never plays directly on O's move before it at move 5 (begun by X) or 6 (begun
            # by O), so the three- and four-piece positions that many games share name only
            # cells that are playable in them: at most seven
            if t in ((5, 7) if u.n % 2 else (6,)) and k == moves[-1] + 1 and k % 6:
                return True
            if (t + 1) in u.forced and k == u.forced[t + 1]:
                return True
            return False
        return avoid

    def add_candidates(u, want, weights=None, win_lines=None):
        tries = 0
        while want > 0 and tries < 100:
            tries += 1
            g = complete(u.prefix, u.n, rng, budget=4000, avoid=avoid_for(u), stack_bias=rng.uniform(0.1, 0.45),
                         x_weights=weights, win_lines=win_lines)
            if g:
                u.candidates.append(g)
                want -= 1

    for i, u in enumerate(units):
        if len(u.prefix) >= u.n:
            u.candidates = [u.prefix]
            continue
        add_candidates(u, 1 if u.copies > 1 or u.tag != "free" else args.candidates)
        if not u.candidates:
            raise SystemExit("no completion for %s %d %s" % (u.tag, u.n, format_game(u.prefix)))
        if i % 200 == 0:
            print("completed", i, "of", len(units), file=sys.stderr)

    free_units = [u for u in units if u.tag == "free" and u.copies == 1]
    for round_ in range(args.rounds):
        cells, lines = select(units, rng)
        if cells is None:
            break
        # more candidates leaning towards the cells still short and the winning lines missing
        weights = [min(16.0, max(1 / 16.0, 2.0 ** ((TARGET[k] - cells[k]) / 25.0))) for k in range(42)]
        short_lines = [k for k, v in WIN_LINES.items() if lines[k] < v]
        for u in rng.sample(free_units, min(len(free_units), 400)):
            add_candidates(u, 2, weights)
            if short_lines and rng.random() < 0.3:
                add_candidates(u, 1, weights, win_lines=rng.choice(short_lines))
        print("round", round_, file=sys.stderr)
    select(units, rng)
    for u in units:
        u.game = u.candidates[u.choice]
    # a separate generator, so the order below stays as it was for the untouched games
    fix_rng = random.Random(args.seed + 1)
    settle(units, fix_rng, avoid_for)
    # games that follow another game's line for a stretch, as repeated play makes them; the keys
    # of the fixed records keep their entries exactly
    guarded = sorted({p for u in units if u.tag != "free" for p, _, _, _ in expand(u.game) if len(p) - p.count("#") >= 3})
    shared = share_lines(units, set(guarded), random.Random(args.seed + 2), avoid_for, DISTINCT_KEYS, DISTINCT_PAIRS, MIRRORED_KEYS)
    print("share: changed", shared, "games", file=sys.stderr)
    settle(units, fix_rng, avoid_for)
    order = arrange(units, rng)
    with open(args.out, "w") as f:
        for g in order:
            assert check_game(g) is None, format_game(g)
            f.write(format_game(g) + "\n")
    print("wrote", len(order), "games to", args.out, file=sys.stderr)


def settle(units, fix_rng, avoid_for):
    """Brings every key back within the table's limits and the totals back to the required ones."""
    tally = tally_of(units)
    for _ in range(4):
        rerouted = reroute(units, fix_rng, tally, avoid_for)
        if rerouted is None:
            raise SystemExit("reroute: a key stays beyond the table's limits")
        changed = repair(units, fix_rng, TARGET, ON_TOP_O, ON_TOP_X, WIN_LINES, tally)
        if changed is None:
            raise SystemExit("repair: the candidate tails do not add up to the required totals")
        print("rerouted", rerouted, "games; repair changed the tails of", changed, "games", file=sys.stderr)
        if not tally.broken_keys():
            return
    raise SystemExit("the table's limits and its required totals do not settle together")


def totals(units, contrib):
    cells = collections.Counter()
    on_o = on_x = 0
    lines = collections.Counter()
    for u, cs in zip(units, contrib):
        c, a, b, l = cs[u.choice]
        for k, v in c.items():
            cells[k] += v * u.copies
        on_o += a * u.copies
        on_x += b * u.copies
        lines[l] += u.copies
    return cells, on_o, on_x, lines


def select(units, rng):
    """One completion per unit so the totals of target cells, stacked moves and winning lines
    come as near the required ones as the candidates allow."""
    contrib = [[contribution(g) for g in u.candidates] for u in units]
    cells, on_o, on_x, lines = totals(units, contrib)

    def cost(cells, on_o, on_x, lines):
        return (sum(abs(cells[k] - TARGET[k]) for k in range(42)) + 3 * abs(on_o - ON_TOP_O) + 3 * abs(on_x - ON_TOP_X)
                + 2 * sum(abs(lines[k] - WIN_LINES.get(k, 0)) for k in set(lines) | set(WIN_LINES)))

    best = cost(cells, on_o, on_x, lines)
    best_choice = [x.choice for x in units]
    movable = [i for i, u in enumerate(units) if len(u.candidates) > 1]
    current = best
    steps = 300000
    for it in range(steps):
        if current == 0 or not movable:
            break
        i = rng.choice(movable)
        u = units[i]
        j = rng.randrange(len(u.candidates))
        if j == u.choice:
            continue
        c0, a0, b0, l0 = contrib[i][u.choice]
        c1, a1, b1, l1 = contrib[i][j]
        for k, v in c0.items():
            cells[k] -= v
        for k, v in c1.items():
            cells[k] += v
        lines[l0] -= 1
        lines[l1] += 1
        n_o, n_x = on_o - a0 + a1, on_x - b0 + b1
        c = cost(cells, n_o, n_x, lines)
        temperature = 6.0 * (1 - it / steps)
        if c <= current or rng.random() < 2.718 ** ((current - c) / max(temperature, 1e-9)):
            current, on_o, on_x, u.choice = c, n_o, n_x, j
            if c < best:
                best, best_choice = c, [x.choice for x in units]
        else:
            for k, v in c1.items():
                cells[k] -= v
            for k, v in c0.items():
                cells[k] += v
            lines[l1] -= 1
            lines[l0] += 1
    for x, ch in zip(units, best_choice):
        x.choice = ch
    cells, on_o, on_x, lines = totals(units, contrib)
    print("selection cost", best, "on top", on_o, on_x, "lines", dict(lines), file=sys.stderr)
    print("cell deviations", {k: cells[k] - TARGET[k] for k in range(42) if cells[k] != TARGET[k]}, file=sys.stderr)
    return (None, None) if best == 0 else (cells, lines)


if __name__ == "__main__":
    main()
