"""The table order: the fixed records in their places, the copies of repeated games spread
as required, and the other records placed so the fixed records start at their entries."""

from game_rules import record_size

RECORDS = 1492
NEIGHBOURS, FARTHEST = 11, 915
SEVEN_B1_TO_E1_START = 65575  # first entry of the 7-move game D1 D2 C1 D3 B1 D4 E1
SIXTEEN_TO_D4_START, SEVEN_A1_TO_D1_START = 323, 67352


def arrange(units, rng):
    """units: objects with .game (moves), .copies, .tag. Returns the games in table order."""
    by_tag = {}
    for u in units:
        by_tag.setdefault(u.tag, []).append(u)
    slot = [None] * (RECORDS + 1)  # 1-based
    slot[1] = by_tag["forty_to_e4"][0]
    slot[8] = by_tag["sixteen_to_d4"][0]
    slot[1428] = by_tag["seven_a1_to_d1"][0]
    slot[RECORDS] = by_tag["opening_d1_to_g1"][0]
    seven_b1_to_e1_slot = 1390
    slot[seven_b1_to_e1_slot] = by_tag["seven_b1_to_e1"][0]
    reserved = {1, 8, 1428, RECORDS, seven_b1_to_e1_slot} | set(range(2, 8))

    groups = [u for u in units if u.copies > 1]
    rng.shuffle(groups)
    pairs = [u for u in groups if u.copies == 2]
    adjacent = set(id(u) for u in pairs[:NEIGHBOURS])
    farthest = pairs[NEIGHBOURS]
    for u in groups:
        for _ in range(10000):
            if u.tag == "seven_a1_to_d1":
                anchor, anchor_index = 1428, rng.randrange(u.copies)
            elif u.tag == "seven_b1_to_e1":
                anchor, anchor_index = seven_b1_to_e1_slot, rng.randrange(u.copies)
            else:
                anchor, anchor_index = None, 0
            gaps = []
            for i in range(u.copies - 1):
                if id(u) in adjacent:
                    gaps.append(1)
                elif u is farthest:
                    gaps.append(FARTHEST)
                else:
                    gaps.append(rng.randint(2, min(FARTHEST - 1, 2 * RECORDS // (u.copies + 1))))
            span = sum(gaps)
            if anchor is None:
                if span >= RECORDS - 9:
                    continue
                start = rng.randint(9, RECORDS - 1 - span)
            else:
                start = anchor - sum(gaps[:anchor_index])
            places = [start]
            for g in gaps:
                places.append(places[-1] + g)
            if anchor is not None:
                places.remove(anchor)
            if all(9 <= p < RECORDS and slot[p] is None and p not in reserved for p in places):
                for p in places:
                    slot[p] = u
                break
        else:
            raise SystemExit("cannot place the copies of a repeated game")

    singles = [u for u in units if u.copies == 1 and u.tag not in ("forty_to_e4", "sixteen_to_d4", "opening_d1_to_g1")]
    rng.shuffle(singles)
    free = [p for p in range(1, RECORDS + 1) if slot[p] is None]
    assert len(free) == len(singles), (len(free), len(singles))
    for p, u in zip(free, singles):
        slot[p] = u

    # Move singles between the stretches until the fixed records start at their entries.
    t = lambda p: record_size(len(slot[p].game))
    stretches = [(2, 7, SIXTEEN_TO_D4_START - 1 - t(1)), (9, seven_b1_to_e1_slot - 1, SEVEN_B1_TO_E1_START - SIXTEEN_TO_D4_START - t(8)),
                 (seven_b1_to_e1_slot + 1, 1427, SEVEN_A1_TO_D1_START - SEVEN_B1_TO_E1_START - t(seven_b1_to_e1_slot))]
    single_slot = lambda p: slot[p].copies == 1 and p not in (1, 8, 1428, RECORDS, seven_b1_to_e1_slot)
    for lo, hi, goal in stretches:
        for _ in range(200000):
            err = sum(t(p) for p in range(lo, hi + 1)) - goal
            if err == 0:
                break
            a = rng.randint(lo, hi)
            b = rng.randint(hi + 1, RECORDS - 1)
            if not (single_slot(a) and single_slot(b)):
                continue
            d = t(a) - t(b)
            if abs(err - d) < abs(err) or (abs(err - d) == abs(err) and rng.random() < 0.5):
                slot[a], slot[b] = slot[b], slot[a]
        else:
            raise SystemExit("cannot place the fixed records at their entries")
    return [slot[p].game for p in range(1, RECORDS + 1)]
