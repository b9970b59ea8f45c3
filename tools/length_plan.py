"""How many records of each length (and so of each first mover) the list holds.

Every count of entries by weight and by number of pieces follows from the lengths alone: a
record of T entries holds one entry of each weight T..1, and a game of N moves gives one entry
of each odd and two of each even number of pieces below N. So one small integer program over
the number of records per length meets the band table, the weight rows and bands, the piece
rows and bands, the weight total, the mean and the median.
"""

import pulp

import bounded_solve

from game_rules import record_size

LENGTHS = [7, 13] + list(range(15, 43))

BANDS = [  # (lo, hi, records, begun by X, begun by O, entries)
    (7, 10, 9, 9, 0, 81), (11, 15, 18, 18, 0, 372), (16, 20, 97, 37, 60, 2457), (21, 25, 141, 95, 46, 4594),
    (26, 30, 174, 70, 104, 6968), (31, 35, 445, 261, 184, 21631), (36, 40, 545, 234, 311, 30224), (41, 42, 63, 31, 32, 3812)]
WEIGHT_ROWS = {**{w: 1492 for w in range(1, 10)}, **{w: 1483 for w in range(10, 19)}, **{w: 1481 for w in range(19, 22)},
               22: 1465, 30: 1368, 40: 1155, 50: 726, 55: 417, 58: 181, 59: 63, 60: 63, 61: 32}
WEIGHT_BANDS = [(1, 10, 14911), (11, 20, 14826), (21, 30, 14213), (31, 40, 12472), (41, 50, 9963), (51, 61, 3754)]
PIECE_ROWS = {1: 1492, 3: 1492, 5: 1492, 2: 2984, 4: 2984, 6: 2984, 40: 126, 41: 32}
PIECE_BANDS = [(1, 5, 10444), (6, 10, 11882), (11, 15, 10357), (16, 20, 11267), (21, 25, 8953), (26, 30, 8954),
               (31, 35, 5862), (36, 41, 2420)]
RECORDS, WEIGHT_TOTAL = 1492, 1766888


def plan(min_counts):
    """Records per length; `min_counts` gives lower bounds the special records need."""
    prob = pulp.LpProblem("lengths", pulp.LpMinimize)
    c = {n: pulp.LpVariable("c%d" % n, lowBound=min_counts.get(n, 0), cat="Integer") for n in LENGTHS}
    for lo, hi, recs, xs, os_, ents in BANDS:
        ns = [n for n in LENGTHS if lo <= n <= hi]
        prob += pulp.lpSum(c[n] for n in ns if n % 2) == xs
        prob += pulp.lpSum(c[n] for n in ns if n % 2 == 0) == os_
        prob += pulp.lpSum(record_size(n) * c[n] for n in ns) == ents

    def weight_count(w):
        return pulp.lpSum(c[n] for n in LENGTHS if record_size(n) >= w)

    def piece_count(p):
        return (2 if p % 2 == 0 else 1) * pulp.lpSum(c[n] for n in LENGTHS if n >= p + 1)

    for w, k in WEIGHT_ROWS.items():
        prob += weight_count(w) == k
    for lo, hi, k in WEIGHT_BANDS:
        prob += pulp.lpSum(weight_count(w) for w in range(lo, hi + 1)) == k
    for p, k in PIECE_ROWS.items():
        prob += piece_count(p) == k
    for lo, hi, k in PIECE_BANDS:
        prob += pulp.lpSum(piece_count(p) for p in range(lo, hi + 1)) == k
    prob += pulp.lpSum((record_size(n) * (record_size(n) + 1) // 2) * c[n] for n in LENGTHS) == WEIGHT_TOTAL
    total_moves = pulp.lpSum(n * c[n] for n in LENGTHS)
    prob += total_moves >= 48416  # mean 32.5 to one decimal
    prob += total_moves <= 48564
    prob += pulp.lpSum(c[n] for n in LENGTHS if n <= 33) <= 745  # median 34
    prob += pulp.lpSum(c[n] for n in LENGTHS if n <= 34) >= 747
    # smooth: keep neighbouring lengths of one parity close
    dev = []
    for n in LENGTHS:
        if n + 2 in c and n >= 15:
            d = pulp.LpVariable("d%d" % n, lowBound=0)
            prob += d >= c[n] - c[n + 2]
            prob += d >= c[n + 2] - c[n]
            dev.append(d)
    prob += pulp.lpSum(dev)
    if not bounded_solve.solve(prob, max_nodes=200000):
        raise SystemExit("no length plan: " + pulp.LpStatus[prob.status])
    return {n: int(round(c[n].value())) for n in LENGTHS}


if __name__ == "__main__":
    p = plan({40: 1, 32: 1, 16: 1})
    print(p, sum(p.values()))
