"""The records whose moves the required rows fix, wholly or in their first moves."""

from game_rules import cell, exchange, parse_game
from routes import order_to

SIXTEEN_TO_D4 = parse_game("D1 D2 F1 E1 C1 A1 F2 F3 B1 B2 C2 C3 E2 E3 D3 D4")
SEVEN_A1_TO_D1 = parse_game("A1 F1 C1 F2 B1 F3 D1")  # X wins A1 to D1; placed 1,428th
SEVEN_B1_TO_E1 = parse_game("D1 D2 C1 D3 B1 D4 E1")  # X wins B1 to E1; from entry 65,575 on
SEVEN_A1_TO_D1_COPIES, SEVEN_B1_TO_E1_COPIES = 4, 5

# The list's first game: 40 moves begun by O, whose position after move 38 is the pattern of
# the table's second entry; O then plays E3 and X wins on E4.
FORTY_TO_E4_BEFORE = "OXXXOOXXOXOXOOXOXOXOXXOOOX####OXOXOXOXOXOX"

# Through the 8-piece position (D3 empty) and the 9-piece one with the largest sum.
EIGHT_PIECES = "X#####O#####OOX###OX####X#################"
# Begun by O, both reach EIGHT_PIECES. Laid down by one order, the 49 records would stack X's move
# 8 on O's move 7 in all of them, and their entries of the position two moves before X's would sum
# 49 x 9 = 441 on one unplayable cell of the 6-piece position, above the 432 that EIGHT_PIECES's
# own D4 holds as the table's largest such sum.
EIGHT_ORDER_O = parse_game("B1 A1 C1 E1 D1 D2 C2 C3")
EIGHT_ORDER_O_OTHER = parse_game("B1 A1 C1 E1 C2 C3 D1 D2")
# Begun by X, reaches EIGHT_PIECES exchanged.
EIGHT_EXCHANGED_ORDER_X = parse_game("B1 A1 C1 E1 D1 D2 C2 C3")
# The key with four cells sharing the largest sum: 10 pieces, begun by O.
TIE_ORDER = parse_game("G1 D1 C1 D2 D3 C2 B1 A1 B2 B3")
TIE_CONTINUATIONS = [parse_game(s) for s in ("D4 D5", "E1 E2", "G2 G3", "A2 E1")]

# Entries the O side's table is known to hold, as the X side holds them: (position before X's move
# as played, first mover, X's move).
KNOWN_O_ENTRIES = [
    (exchange("############OOX#########X#################"), "X", "D1"),
    (exchange("O###########O#####X#####XO####X###########"), "X", "G1"),
    (exchange("######OOX###X#####O#####X#####X#####OOX###"), "X", "C2"),
]


def _free_opening(order):
    """The first two moves touch none of the required opening keys."""
    busy = {cell("C1"), cell("D1"), cell("E1")}
    return order[0] not in busy and order[1] not in busy and {order[0], order[1]} != {cell("B1"), cell("C1")}


def fixed_prefixes(rng):
    """[(moves that begin the record, parity 'X'/'O' of the first mover, count, tag)]."""
    out = []
    r1 = order_to(FORTY_TO_E4_BEFORE, "O", rng) + [cell("E3"), cell("E4")]
    out.append((r1, "O", 1, "forty_to_e4"))
    out.append((SIXTEEN_TO_D4, "O", 1, "sixteen_to_d4"))
    out.append((SEVEN_A1_TO_D1, "X", SEVEN_A1_TO_D1_COPIES, "seven_a1_to_d1"))
    out.append((SEVEN_B1_TO_E1, "X", SEVEN_B1_TO_E1_COPIES, "seven_b1_to_e1"))
    out.append((parse_game("D1 E1 F1 G1"), "O", 1, "opening_d1_to_g1"))
    out.append((EIGHT_ORDER_O + [cell("D3"), cell("D4")], "O", 36, "eight_d4"))
    out.append((EIGHT_ORDER_O_OTHER + [cell("D3"), cell("B2")], "O", 13, "eight_b2"))
    out.append((EIGHT_EXCHANGED_ORDER_X + [cell("D3")], "X", 18, "eight_exchanged_d4"))  # then O, X on D4
    out.append((EIGHT_EXCHANGED_ORDER_X + [cell("D3")], "X", 6, "eight_exchanged_b2"))  # then O, X on B2
    for cont in TIE_CONTINUATIONS:
        out.append((TIE_ORDER + cont, "O", 1, "tie"))
    for pos, first, move in KNOWN_O_ENTRIES:
        order = None
        for _ in range(1000):
            order = order_to(pos, first, rng)
            if _free_opening(order):
                break
        out.append((order + [cell(move)], first, 1, "known_o_entry"))
    return out
