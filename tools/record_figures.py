"""What one game adds to the figures the selection and the repair steer: entries per target
cell, moves of X stacked on O's move before them, and the lines the winning move completes."""

import collections

from game_rules import lines_completed, mover


def contribution(moves):
    """(entries per target cell, X on O's move in games begun by O, the same begun by X,
    lines the winning move completes)."""
    n = len(moves)
    x_first = n % 2 == 1
    cells = collections.Counter()
    on_top = 0
    for m in range(n, 0, -2):
        w = 3 * (m - 1) // 2
        k = moves[m - 1]
        cells[k] += min(3, w)
        if m >= 3 and k == moves[m - 2] + 1 and k % 6:
            on_top += 1
    board = ["#"] * 42
    for t, k in enumerate(moves, start=1):
        board[k] = mover(t, x_first)
    lines = lines_completed(board, moves[-1], "X")
    return cells, (0 if x_first else on_top), (on_top if x_first else 0), lines
