"""Board rules and the game-record expansion, shared by the list generator and its tools.

Cells are indexes k = 6 * column + (row - 1); a game is a list of cell indexes in playing
order, won by X with its last move (X moved first when the length is odd).
"""

COLUMNS, ROWS, CELLS = 7, 6, 42


def label(k):
    return "ABCDEFG"[k // 6] + str(k % 6 + 1)


def cell(text):
    return "ABCDEFG".index(text[0]) * 6 + int(text[1]) - 1


def parse_game(line):
    return [cell(t) for t in line.split()]


def format_game(moves):
    return " ".join(label(k) for k in moves)


def _lines():
    out = []
    for c in range(COLUMNS):
        for r in range(ROWS):
            for dc, dr in ((0, 1), (1, 0), (1, 1), (1, -1)):
                cells = [(c + i * dc, r + i * dr) for i in range(4)]
                if all(0 <= cc < COLUMNS and 0 <= rr < ROWS for cc, rr in cells):
                    out.append(tuple(cc * 6 + rr for cc, rr in cells))
    return out


LINES = _lines()
assert len(LINES) == 69
LINES_THROUGH = [[ln for ln in LINES if k in ln] for k in range(CELLS)]


def lines_completed(board, k, mark):
    """How many lines of four the piece `mark` on k completes (board has k filled)."""
    return sum(1 for ln in LINES_THROUGH[k] if all(board[j] == mark for j in ln))


def has_four(board):
    return any(board[ln[0]] != "#" and all(board[j] == board[ln[0]] for j in ln) for ln in LINES)


def legal_cells(board):
    out = []
    for c in range(COLUMNS):
        for r in range(ROWS):
            k = c * 6 + r
            if board[k] == "#":
                out.append(k)
                break
    return out


def mover(t, x_first):
    """Mark of move t (1-based)."""
    return "X" if (t % 2 == 1) == x_first else "O"


def positions(moves):
    x_first = len(moves) % 2 == 1
    board = ["#"] * CELLS
    out = ["".join(board)]
    for t, k in enumerate(moves, start=1):
        board[k] = mover(t, x_first)
        out.append("".join(board))
    return out


def exchange(text):
    return text.translate(str.maketrans("XO", "OX"))


def record_size(n):
    return 3 * (n - 1) // 2 if n % 2 else 3 * n // 2 - 2


def expand(moves):
    """The game record: list of (pattern, target, weight, kind). The kind says which position the
    entry holds: "before" X's move, that "before, exchanged", the one "two before" (before the
    opponent's move before it), or that "two before, exchanged"."""
    n = len(moves)
    x_first = n % 2 == 1
    pos = positions(moves)
    rec = []
    for m in range(n, 0, -2):
        t = moves[m - 1]
        w = 3 * (m - 1) // 2
        if w >= 1:
            rec.append((pos[m - 1], t, w, "before"))
        if w - 1 >= 1:
            rec.append((exchange(pos[m - 1]), t, w - 1, "before, exchanged") if x_first else (pos[m - 2], t, w - 1, "two before"))
        if w - 2 >= 1:
            rec.append((exchange(pos[m - 2]), t, w - 2, "two before, exchanged"))
    return rec


def check_game(moves):
    """None when `moves` is a legal game won by X with its last move and no earlier four;
    else the reason."""
    n = len(moves)
    if not 7 <= n <= 42:
        return "length"
    x_first = n % 2 == 1
    board = ["#"] * CELLS
    for t, k in enumerate(moves, start=1):
        if k not in legal_cells(board):
            return "illegal move %d" % t
        board[k] = mover(t, x_first)
        done = lines_completed(board, k, board[k])
        if t < n and done:
            return "four before the end at move %d" % t
        if t == n and (board[k] != "X" or not done):
            return "last move does not win for X"
    return None
