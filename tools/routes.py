"""Move orders that lay down a given position, for the records that must pass through it."""

from game_rules import COLUMNS, label


def order_to(position, first_mover, rng=None, avoid_prefixes=()):
    """A legal order of alternating moves that builds `position` (a 42-character text) with
    `first_mover` making move 1, as a list of cells; None when there is none. Any part of a
    position without four in a row has none either, so legality is only about stacking."""
    tops = []
    for c in range(COLUMNS):
        col = position[6 * c:6 * c + 6]
        tops.append(len(col.rstrip("#")))
    n = sum(tops)
    others = "O" if first_mover == "X" else "X"
    last_mover = first_mover if n % 2 == 1 else others
    failed = set()

    def back(heights, t, mark):
        # remove move t (made by `mark`) from the top of some column
        if t == 0:
            return []
        key = (tuple(heights), t)
        if key in failed:
            return None
        cols = list(range(COLUMNS))
        if rng:
            rng.shuffle(cols)
        for c in cols:
            h = heights[c]
            if h and position[6 * c + h - 1] == mark:
                heights[c] -= 1
                rest = back(heights, t - 1, "X" if mark == "O" else "O")
                heights[c] += 1
                if rest is not None:
                    seq = rest + [6 * c + h - 1]
                    if t <= len(avoid_prefixes) or not any(seq[:len(p)] == list(p) for p in avoid_prefixes):
                        return seq
        failed.add(key)
        return None

    return back(list(tops), n, last_mover)


if __name__ == "__main__":
    import random
    from game_rules import check_game
    pos = "OXXXOOXXOXOXOOXOXOXOXXOOOX####OXOXOXOXOXOX"
    o = order_to(pos, "O", random.Random(1))
    g = o + [26, 27]
    print(" ".join(label(k) for k in g), check_game(g))
