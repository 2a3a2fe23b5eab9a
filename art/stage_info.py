"""What the stage tool says of a stage file, and the measures of its planes:
the one place the art scripts learn a stage's planes, grade and reasoning,
and the one home of the plane measures and their thresholds.

The stage file is read by the stage tool (`qorstage info --json`), that is
by the game's own reader, so the scripts see exactly the pictures a player
gets.  Standard library only.
"""
import json
import subprocess

PLANES = ('red', 'green', 'blue')
GRADES = ('easy', 'medium', 'hard', 'expert')

# The plane measures' thresholds: what makes a plane, and a pack, tiresome.
FULL = 0.85                # a plane this full or fuller leaves nothing to reason about
MAX_FULL = 0.03            # of all planes, for a pack
MAX_ALIKE = 0.10           # of non-empty planes repeating an earlier plane of their stage
MAX_EMPTY = 0.15           # of all planes

# The rule every stage of a new pack keeps: a three-colour stage is worth
# playing when at least two of its planes are puzzles of their own.  A plane
# is one when it fills OWN_FILL of the stage's cells or more, but less than
# FULL (its complement would be under OWN_FILL: a full plane is as little a
# puzzle as an empty one), and differs from every other plane of the stage,
# and from that plane's complement (solved one, the other is known), in
# OWN_DIFFER of the cells or more.
OWN_FILL = 0.15
OWN_DIFFER = 0.03
OWN_PLANES = 2             # of the three, in every stage
# The picture packs released before the rule: they never change, so they
# keep the targets they were made to and are only measured by the rule.
RELEASED = frozenset(f'pic{n}-{theme}' for n, theme in (
    (13, 'symbols-15x15'), (14, 'faces-20x20'), (15, 'animals-20x20'), (16, 'fruit-vegetables-20x20'),
    (17, 'animals-25x25'), (18, 'food-25x25'), (19, 'nature-25x25'), (20, 'things-25x25'),
    (21, 'play-30x30'), (22, 'vehicles-30x30'), (23, 'flags-25x20'), (24, 'places-45x40')))
# Over a new pack, of all its planes.
NEW_MAX_EMPTY = 0.15
NEW_MAX_EQUAL = 0.05       # planes equal to another plane of their stage


def info(qorstage, path, check=False):
    """`qorstage info --json` of one stage file: a dict with 'width',
    'height', 'stages' (each with 'number', 'title', 'grade', 'verdict' and
    'planes', each plane with 'cells', rows of '#' and '.', and with check
    the solver's 'verdict', 'passes', 'tries' and 'depth').  Exits with the
    tool's message when it cannot read the file."""
    args = [qorstage, 'info', '--json'] + (['--check'] if check else []) + [path]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode not in (0, 1) or not run.stdout:
        raise SystemExit(run.stderr.strip() or f'{qorstage} info failed on {path}')
    return json.loads(run.stdout)['files'][0]


def plane_cells(plane):
    """The filled cells of a plane as a frozenset of (x, y)."""
    return frozenset((x, y) for y, row in enumerate(plane['cells']) for x, ch in enumerate(row) if ch == '#')


def plane_measures(planes, area):
    """(cells filled as a share of the stage, empty planes, non-empty planes
    repeating an earlier plane of the stage, planes FULL filled or more) of
    a stage's three planes, each a set of cells."""
    filled = sum(len(p) for p in planes) / area
    empty = sum(not p for p in planes)
    repeats = sum(bool(p) and p in planes[:i] for i, p in enumerate(planes))
    full = sum(len(p) >= FULL * area for p in planes)
    return filled, empty, repeats, full


def size(plane):
    """The cells of a plane given as a set of cells or as a bit mask."""
    return plane.bit_count() if isinstance(plane, int) else len(plane)


def own_planes(planes, area):
    """For each of a stage's planes (sets of cells, or bit masks of cells)
    whether it is a puzzle of its own: filled in OWN_FILL of the area or
    more and less than FULL, and apart from every other plane, and from its
    complement, in OWN_DIFFER or more."""
    least = OWN_DIFFER * area
    def apart(a, b):
        differ = size(a ^ b)
        return differ >= least and area - differ >= least
    return [OWN_FILL * area <= size(p) < FULL * area and all(apart(p, q) for j, q in enumerate(planes) if j != i)
            for i, p in enumerate(planes)]


def equal_planes(planes):
    """How many of a stage's planes are equal to another plane of it."""
    return sum(any(p == q for j, q in enumerate(planes) if j != i) for i, p in enumerate(planes))


def stage_faults(planes, area):
    """What keeps a stage from the rule for new stages, as short phrases
    (none: it keeps it)."""
    faults = []
    own = sum(own_planes(planes, area))
    if own < OWN_PLANES:
        faults.append(f'{own} of its planes a puzzle of its own')
    if planes[0] == planes[1] == planes[2]:
        faults.append('three equal planes')
    return faults
