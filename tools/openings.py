"""How many records begin with each opening: an integer program over the first three moves of
the games begun by X and the first four of the games begun by O, which pins every required key
of one, two and three pieces (their entries come from these moves alone)."""

import random

import pulp

import bounded_solve

from game_rules import CELLS, cell, legal_cells
from targets import D1_KEY, ONE_PIECE, ROW1, TARGET, TWO_PIECE


def _sequences(depth):
    out = []

    def rec(board, seq):
        if len(seq) == depth:
            out.append(tuple(seq))
            return
        for k in legal_cells(board):
            board[k] = "1"
            rec(board, seq + [k])
            board[k] = "#"

    rec(["#"] * CELLS, [])
    return out


def solve(reserved_a, reserved_c, k2_reserved=None, seed=1):
    """reserved_a / reserved_c: {prefix: count} that must be present at least.
    Returns ({(x1,o2,x3): n}, {(o1,x2,o3,x4): n})."""
    rng = random.Random(seed)
    prob = pulp.LpProblem("openings", pulp.LpMinimize)
    A = {s: pulp.LpVariable("a_%d_%d_%d" % s, lowBound=reserved_a.get(s, 0), cat="Integer") for s in _sequences(3)}
    C = {s: pulp.LpVariable("c_%d_%d_%d_%d" % s, lowBound=reserved_c.get(s, 0), cat="Integer") for s in _sequences(4)}
    prob += pulp.lpSum(A.values()) == 755
    prob += pulp.lpSum(C.values()) == 737

    a_by = {}
    for (x1, o2, x3), v in A.items():
        a_by.setdefault((x1, o2, x3), []).append(v)
    c_by12, c_by124, c_by1 = {}, {}, {}
    for (o1, x2, o3, x4), v in C.items():
        c_by12.setdefault((o1, x2), []).append(v)
        c_by124.setdefault((o1, x2, x4), []).append(v)
        c_by1.setdefault(o1, []).append(v)

    def A3(p, q, c):
        return a_by.get((p, q, c), [])

    # one-piece keys: O alone on a; target X's move 3 (begun by X) or 2 (begun by O)
    def one_count(a, c):
        return pulp.lpSum([v for (x1, o2, x3), v in A.items() if x1 == a and x3 == c] +
                          c_by12.get((a, c), []))

    big = 1492
    for a in ROW1:
        prob += pulp.lpSum([v for (x1, _, _), v in A.items() if x1 == a] + c_by1.get(a, [])) == ONE_PIECE[a]
        ys = []
        for c in range(CELLS):
            cnt = one_count(a, c)
            if a == cell("D1"):
                prob += cnt == D1_KEY.get(c, 0)
            else:
                y = pulp.LpVariable("y1_%d_%d" % (a, c), cat="Binary")
                prob += cnt <= big * y
                prob += cnt <= 118
                ys.append(y)
        if ys:
            prob += pulp.lpSum(ys) <= 11

    # two-piece keys: X on p, O on q
    def U(p, q, c):
        return A3(p, q, c) + c_by124.get((q, p, c), [])

    def V(p, q, c):
        return A3(q, p, c) + c_by124.get((p, q, c), [])

    listed = {(p, q): (e, s) for p, q, e, s in TWO_PIECE}
    keys = set()
    for a in ROW1:
        for b in ROW1:
            if a != b:
                keys.add((a, b))
        keys.add((a, a + 1))
        keys.add((a + 1, a))
    for (p, q) in keys:
        entries = pulp.lpSum(U(p, q, c) + V(p, q, c) for c in range(CELLS))
        if (p, q) in listed:
            e, sums = listed[(p, q)]
            prob += entries == e
            for c in range(CELLS):
                prob += 3 * pulp.lpSum(U(p, q, c)) + 2 * pulp.lpSum(V(p, q, c)) == sums.get(c, 0)
        else:
            if p % 6 == 0:  # X on row 1: an opening of X answered by O
                prob += entries >= 7
                prob += entries <= 229
            else:
                prob += entries >= 1
            ys = []
            for c in range(CELLS):
                y = pulp.LpVariable("y2_%d_%d_%d" % (p, q, c), cat="Binary")
                n = pulp.lpSum(U(p, q, c) + V(p, q, c))
                prob += n <= 120 * y
                ys.append(y)
            prob += pulp.lpSum(ys) <= 11

    D1, D2, D3, D4, C1, E1, G1, B1, A1, D5 = (cell(x) for x in ("D1", "D2", "D3", "D4", "C1", "E1", "G1", "B1", "A1", "D5"))
    # three-piece keys, as the X side holds them
    c123 = lambda o1, x2, o3: [v for (a, b, c, _), v in C.items() if (a, b, c) == (o1, x2, o3)]
    c1234 = lambda o1, x2, o3, x4: [v for s, v in C.items() if s == (o1, x2, o3, x4)]
    # O D1, O D2, X G1: one entry, D4, from the game begun by X: D1 G1 D2 D3 D4
    prob += pulp.lpSum(A3(D1, G1, D2)) == 1
    prob += pulp.lpSum(c123(D1, G1, D2)) == 0
    # O C1, O D1, X D2: E1 56, B1 23, A1 18, D3 3 entries
    k2 = {E1: 56, B1: 23, A1: 18, D3: 3}
    for c in range(CELLS):
        prob += pulp.lpSum(c1234(D1, D2, C1, c)) <= k2.get(c, 0) - (k2_reserved or {}).get(c, 0)
    prob += pulp.lpSum(A3(D1, D2, C1)) + pulp.lpSum(c123(D1, D2, C1)) == 100
    # O D1, X D2, O D3: D4 9, D5 4, E1 1 entries
    k3 = {D4: 9, E1: 1}
    for c in range(CELLS):
        prob += pulp.lpSum(c1234(D1, D2, D3, c)) <= k3.get(c, 0)
    prob += pulp.lpSum(A3(D1, D2, D3)) + pulp.lpSum(c123(D1, D2, D3)) == 14
    prob += pulp.lpSum(A3(D1, D2, D3)) >= 4
    # O C1, O D1, X E1: B1 2 entries
    for c in range(CELLS):
        if c != B1:
            prob += pulp.lpSum(c1234(C1, E1, D1, c) + c1234(D1, E1, C1, c)) == 0
    prob += pulp.lpSum(A3(C1, E1, D1) + A3(D1, E1, C1) + c123(C1, E1, D1) + c123(D1, E1, C1)) == 2
    # O C1, X D1, O E1: no entry
    prob += pulp.lpSum(A3(C1, D1, E1) + A3(E1, D1, C1) + c123(C1, D1, E1) + c123(E1, D1, C1)) == 0

    # X's first move directly on O's first in 176 games begun by O
    prob += pulp.lpSum(v for (o1, x2, _, _), v in C.items() if x2 == o1 + 1) == 176
    # entries per target: X's second move of games begun by O gives one entry, every later
    # move of X three, so the count of second moves fixes each cell's remainder modulo 3
    for c in range(CELLS):
        second = pulp.lpSum(c_by12.get((o1, c), []) for o1 in ROW1)
        k = pulp.LpVariable("m3_%d" % c, lowBound=0, cat="Integer")
        prob += second == TARGET[c] % 3 + 3 * k
        early = second + 3 * pulp.lpSum(v for (x1, o2, x3), v in A.items() if x3 == c) + \
            3 * pulp.lpSum(v for (o1, x2, o3, x4), v in C.items() if x4 == c)
        prob += early <= TARGET[c] // 2

    prob += pulp.lpSum(rng.random() * v for v in list(A.values()) + list(C.values()))
    if not bounded_solve.solve(prob, max_nodes=200000):
        raise SystemExit("openings: " + pulp.LpStatus[prob.status])
    a = {s: int(round(v.value())) for s, v in A.items() if v.value() and round(v.value())}
    c = {s: int(round(v.value())) for s, v in C.items() if v.value() and round(v.value())}
    return a, c


if __name__ == "__main__":
    import time
    t = time.time()
    a, c = solve({}, {})
    print(len(a), sum(a.values()), len(c), sum(c.values()), time.time() - t)
