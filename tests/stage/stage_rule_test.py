"""The rule for new stages (art/stage_info.py) on small pictures: which
planes are puzzles of their own, and what breaks a stage."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'art'))
from stage_info import equal_planes, own_planes, stage_faults  # noqa: E402

SIDE = 10
AREA = SIDE * SIDE
EVERY = frozenset((x, y) for x in range(SIDE) for y in range(SIDE))


def box(x0, y0, x1, y1):
    """The cells of columns x0..x1 and rows y0..y1."""
    return frozenset((x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1))


SUBJECT = box(2, 2, 7, 7)            # 36 cells
DETAIL = box(3, 3, 5, 5)             # 9 cells inside it


class StageRuleTest(unittest.TestCase):
    def test_planes_of_their_own(self):
        # (what the stage is, red, green, blue, own planes, faults)
        cases = [
            ('white subject on black', SUBJECT, SUBJECT, SUBJECT, [False] * 3, 2),
            ('red subject on white', EVERY, EVERY - SUBJECT, EVERY - SUBJECT, [False] * 3, 1),
            ('yellow subject, red detail', SUBJECT, SUBJECT - DETAIL, frozenset(), [True, True, False], 0),
            ('a plane the complement of another', SUBJECT, EVERY - SUBJECT, box(0, 0, 9, 4),
             [False, False, True], 1),
            # two differing cells are 2 % of the stage, three are 3 %
            ('apart in 2 cells', SUBJECT, SUBJECT | {(0, 0), (0, 1)}, frozenset(), [False, False, False], 1),
            ('apart in 3 cells', SUBJECT, SUBJECT | {(0, 0), (0, 1), (0, 2)}, frozenset(),
             [True, True, False], 0),
            # 15 cells are 15 % of the stage, 14 too few
            ('a plane of 14 cells', SUBJECT, box(0, 0, 6, 1), frozenset(), [True, False, False], 1),
            ('a plane of 15 cells', SUBJECT, box(0, 0, 4, 2), frozenset(), [True, True, False], 0),
        ]
        for name, red, green, blue, own, faults in cases:
            with self.subTest(name):
                planes = [red, green, blue]
                self.assertEqual(own_planes(planes, AREA), own)
                self.assertEqual(len(stage_faults(planes, AREA)), faults, stage_faults(planes, AREA))

    def test_three_equal_planes_are_named(self):
        self.assertIn('three equal planes', stage_faults([SUBJECT] * 3, AREA))

    def test_equal_planes_count_each_plane_of_a_pair(self):
        self.assertEqual(equal_planes([SUBJECT, SUBJECT, DETAIL]), 2)
        self.assertEqual(equal_planes([SUBJECT, SUBJECT, SUBJECT]), 3)
        self.assertEqual(equal_planes([SUBJECT, EVERY - SUBJECT, DETAIL]), 0)


if __name__ == '__main__':
    unittest.main()
