"""The required figures the generator builds the list to meet (keys, cells, counts)."""

from game_rules import cell

ROW1 = [0, 6, 12, 18, 24, 30, 36]

TARGET_ROWS = {  # entries per target cell, row 1 first, columns A..G
    1: [1608, 1850, 1367, 1266, 1380, 1496, 1494],
    2: [1879, 2018, 2104, 2241, 1896, 1877, 1856],
    3: [1503, 1833, 2283, 2304, 2010, 1683, 1377],
    4: [1779, 1836, 1971, 2298, 2058, 1809, 1728],
    5: [1056, 1236, 1629, 2031, 1452, 1149, 1053],
    6: [1482, 1290, 1326, 1575, 1323, 1344, 1389],
}
TARGET = [0] * 42
for r, vals in TARGET_ROWS.items():
    for c, v in enumerate(vals):
        TARGET[6 * c + r - 1] = v

# How far games sharing their lines go: the table's distinct keys and (key, cell) pairs, and the
# keys whose mirror image (columns A..G read as G..A) is another key, which sharing thins out.
DISTINCT_KEYS, DISTINCT_PAIRS, MIRRORED_KEYS = 39617, 43280, 986

ONE_PIECE = {cell("D1"): 438, cell("E1"): 305, cell("C1"): 290, cell("F1"): 127, cell("G1"): 126,
             cell("A1"): 108, cell("B1"): 98}
D1_KEY = {cell(k): v for k, v in dict(A1=9, B1=67, C1=118, C2=42, D2=113, D3=6, E1=54, E2=3, F1=10, F2=11, G1=5).items()}


def _two(x, o, entries, sums):
    return (cell(x), cell(o), entries, {cell(k): v for k, v in sums.items()})


# Two-piece keys with X on the first cell and O on the second.
TWO_PIECE = [
    _two("C1", "A1", 43, dict(D1=49, D2=24, E1=26, F1=3)),
    _two("C1", "B1", 55, dict(B2=62, B3=9, C2=35, F1=32)),
    _two("C1", "C2", 90, dict(B1=44, C3=3, D1=126, E1=48)),
    _two("C1", "D1", 141, dict(C2=126, C3=163, D2=38, D3=15, E1=3)),
    _two("C1", "E1", 163, dict(A1=6, B1=27, C2=186, C3=120, D1=39)),
    _two("C1", "F1", 27, dict(A1=6, C2=37, C3=16, D1=9)),
    _two("C1", "G1", 15, dict(B1=26, D1=6, F1=3)),
    _two("D1", "A1", 36, dict(D2=44, D3=21, E1=27, F1=2)),
    _two("D1", "B1", 18, dict(D2=15, D3=16, E1=2, F1=2, G1=6)),
    _two("D1", "C1", 141, dict(C2=154, C3=137, D2=57, D3=10, E1=2)),
    _two("D1", "D2", 125, dict(C1=165, D3=18, D4=16, E1=113, F1=3)),
    _two("D1", "E1", 229, dict(A1=30, B1=297, B2=42, D2=165, D3=4, E2=9, F1=18, G1=12, G2=3)),
    _two("D1", "F1", 48, dict(B1=4, C1=3, D2=14, F2=61, F3=39)),
    _two("D1", "G1", 51, dict(B1=8, C1=67, C2=42, D2=15, E1=2, F1=3)),
    _two("E1", "A1", 31, dict(D1=18, E2=49, E3=10)),
    _two("E1", "B1", 23, dict(A1=6, D1=26, F1=25)),
    _two("E1", "C1", 163, dict(A1=4, B1=18, C2=209, C3=180, D1=26)),
    _two("E1", "D1", 229, dict(A1=45, B1=303, B2=63, D2=110, D3=6, E2=6, F1=12, G1=18, G2=2)),
    _two("E1", "E2", 62, dict(C1=4, D1=48, F1=104)),
    _two("E1", "F1", 55, dict(A1=6, C1=12, E2=81, E3=27, F2=15)),
    _two("E1", "G1", 39, dict(A1=3, B1=6, C1=38, C2=15, D1=28)),
    _two("B1", "C1", 55, dict(B2=48, B3=6, C2=35, F1=48)),
    _two("D2", "D1", 125, dict(C1=115, D3=12, D4=24, E1=157, F1=2)),
]
