"""Random completion of a game prefix into a game won by X at an exact length."""

from game_rules import CELLS, legal_cells, lines_completed, mover


def complete(prefix, n, rng, budget=20000, win_lines=None, avoid=None, stack_bias=0.0, x_weights=None):
    """A game of exactly n moves that begins with `prefix`, where no move before the last
    completes four and X's move n does (completing exactly `win_lines` lines when given).
    `avoid(t, k, moves)` may veto move t on cell k after `moves`. With probability `stack_bias` X tries first the cell directly on O's last move. Returns None
    when the budget runs out."""
    x_first = n % 2 == 1
    board = ["#"] * CELLS
    for t, k in enumerate(prefix, start=1):
        board[k] = mover(t, x_first)
        if lines_completed(board, k, board[k]):
            return None
    moves = list(prefix)
    nodes = [0]

    def final_cells():
        out = []
        for k in legal_cells(board):
            board[k] = "X"
            c = lines_completed(board, k, "X")
            board[k] = "#"
            if c and (win_lines is None or c == win_lines) and not (avoid and avoid(n, k, moves)):
                out.append(k)
        return out

    def dfs(t):
        nodes[0] += 1
        if nodes[0] > budget:
            return False
        if t == n:
            wins = final_cells()
            if not wins:
                return False
            moves.append(rng.choice(wins))
            return True
        mark = mover(t, x_first)
        cands = legal_cells(board)
        if mark == "X" and x_weights:
            cands.sort(key=lambda k: -rng.random() ** (1.0 / x_weights[k]))
        else:
            rng.shuffle(cands)
        if mark == "X" and moves and moves[-1] % 6 != 5 and rng.random() < stack_bias:
            above = moves[-1] + 1
            if above in cands:
                cands.remove(above)
                cands.insert(0, above)
        for k in cands:
            if avoid and avoid(t, k, moves):
                continue
            board[k] = mark
            if not lines_completed(board, k, mark):
                moves.append(k)
                if dfs(t + 1):
                    return True
                moves.pop()
            board[k] = "#"
        return False

    if len(prefix) >= n:
        return None
    return moves if dfs(len(prefix) + 1) else None
