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
