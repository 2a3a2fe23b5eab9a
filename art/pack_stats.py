"""How much filling the picture packs ask for, pack by pack, and whether they
keep the targets the library is made to.

  python3 art/pack_stats.py [--check] [--qorstage PATH] [FILE.qor ...]

Without files it reads Data/pic*.qor.  Standard library only: the stage file
is read here directly.  For each pack it prints the planes 85 % filled or
more, the non-empty planes that repeat an earlier plane of their stage, the
empty planes, the median fill of a plane and the median count of cells to
fill in a stage; then the same over all packs.  With --qorstage it also runs
`qorstage info` and prints each pack's grade mix, and --check then also fails
a pack whose stages do not go from the easiest grade to the hardest.

--check exits with status 1 when the packs together miss a target:
  * at most 3 % of planes 85 % filled or more (a background that fills a
    plane leaves nothing to reason about in it);
  * at most 10 % of non-empty planes repeating an earlier plane of their
    stage (the player would solve the same plane twice: a red heart on white
    has two such planes, a yellow subject on black one);
  * at most 15 % of planes empty;
  * at least 400 distinct pictures.

A stage file: the header "W5,H5,NARROW", then per stage "STAGE N", the title
(code page 932, no blank) and 40 lines of 9 numbers; number K of line Y holds
columns 5K to 5K+4 of row Y, bit P*5+I the cell of column 5K+I in plane P
(0 red, 1 green, 2 blue).
"""
import argparse
import glob
import os
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PLANES = ('red', 'green', 'blue')
GRADES = ('easy', 'medium', 'hard', 'expert')

FULL = 0.85                # a plane this full or fuller is "full"
MAX_FULL = 0.03            # of all planes
MAX_ALIKE = 0.10           # of non-empty planes
MAX_EMPTY = 0.15           # of all planes
MIN_PICTURES = 400


class Stage:
    def __init__(self, title, planes):
        self.title, self.planes = title, planes   # planes: 3 frozensets of (x, y)


def read_pack(path):
    """(width, height, stages) of a stage file."""
    with open(path, 'rb') as f:
        header, _, body = f.read().partition(b'\n')
    w5, h5, _narrow = (int(n) for n in header.split(b','))
    width, height = 5 * w5, 5 * h5
    tokens = body.split()
    stages = []
    per_record = 3 + 40 * 9
    for start in range(0, len(tokens) - per_record + 1, per_record):
        record = tokens[start:start + per_record]
        numbers = [int(n) for n in record[3:]]
        planes = [set(), set(), set()]
        for y in range(height):
            for k in range(9):
                bits = numbers[y * 9 + k]
                for j in range(15):
                    x = 5 * k + j % 5
                    if bits >> j & 1 and x < width:
                        planes[j // 5].add((x, y))
        stages.append(Stage(record[2].decode('cp932'), [frozenset(p) for p in planes]))
    return width, height, stages


class Counts:
    """The measures of one pack, or of several added together."""
    def __init__(self):
        self.planes = self.full = self.alike = self.empty = self.non_empty = 0
        self.fills, self.cells = [], []
        self.pictures = set()

    def add_stage(self, stage, area):
        for i, plane in enumerate(stage.planes):
            self.planes += 1
            self.fills.append(len(plane) / area)
            if not plane:
                self.empty += 1
                continue
            self.non_empty += 1
            self.full += len(plane) >= FULL * area
            self.alike += plane in stage.planes[:i]
        self.cells.append(sum(len(p) for p in stage.planes))
        self.pictures.add(tuple(stage.planes))

    def merge(self, other):
        for name in ('planes', 'full', 'alike', 'empty', 'non_empty'):
            setattr(self, name, getattr(self, name) + getattr(other, name))
        self.fills += other.fills
        self.cells += other.cells
        self.pictures |= other.pictures

    def row(self, name):
        def share(n, of):
            return f'{n} ({100 * n / of:.0f} %)' if of else '0'
        return (f'| {name} | {len(self.cells)} | {share(self.full, self.planes)} | '
                f'{share(self.alike, self.non_empty)} | {share(self.empty, self.planes)} | '
                f'{statistics.median(self.fills):.2f} | {statistics.median(self.cells):.0f} |')

    def misses(self):
        """The targets these counts miss, as sentences."""
        out = []
        if self.full > MAX_FULL * self.planes:
            out.append(f'{self.full} planes 85 % filled or more, more than {MAX_FULL:.0%} of {self.planes}')
        if self.alike > MAX_ALIKE * self.non_empty:
            out.append(f'{self.alike} planes repeating another of their stage, more than '
                       f'{MAX_ALIKE:.0%} of {self.non_empty} non-empty planes')
        if self.empty > MAX_EMPTY * self.planes:
            out.append(f'{self.empty} empty planes, more than {MAX_EMPTY:.0%} of {self.planes}')
        if len(self.pictures) < MIN_PICTURES:
            out.append(f'{len(self.pictures)} distinct pictures, fewer than {MIN_PICTURES}')
        return out


def grades(qorstage, path):
    """Each stage's grade, in stage order, from `qorstage info`."""
    report = subprocess.run([qorstage, 'info', path], capture_output=True, text=True).stdout
    found = []
    for line in report.splitlines():
        head = re.match(r'\s+(\d+) \S+\s.*\s(\w+)$', line)
        if head and not line.strip().startswith(tuple(p + ':' for p in PLANES)):
            found.append(head[2])
    return found


def main():
    parser = argparse.ArgumentParser(description='Measures the picture packs.')
    parser.add_argument('files', nargs='*')
    parser.add_argument('--check', action='store_true', help='fail when a target is missed')
    parser.add_argument('--qorstage', help='also read the grades with this stage tool')
    options = parser.parse_args()
    files = options.files or sorted(glob.glob(os.path.join(ROOT, 'Data', 'pic*.qor')))
    if not files:
        sys.exit('no picture packs found')
    print('| pack | stages | planes 85 % filled or more | non-empty planes repeating another '
          '| empty planes | median fill of a plane | median cells to fill a stage |')
    print('|---|---|---|---|---|---|---|')
    total, problems, mixes = Counts(), [], []
    for path in files:
        width, height, stages = read_pack(path)
        counts = Counts()
        for stage in stages:
            counts.add_stage(stage, width * height)
        name = os.path.basename(path)[:-len('.qor')]
        print(counts.row(name))
        total.merge(counts)
        if options.qorstage:
            found = grades(options.qorstage, path)
            mix = ', '.join(f'{found.count(g)} {g}' for g in GRADES if g in found)
            others = [g for g in found if g not in GRADES]
            mixes.append(f'{name}: {mix}' + (f', {len(others)} without a grade' if others else ''))
            order = [GRADES.index(g) if g in GRADES else len(GRADES) for g in found]
            if len(found) != len(stages) or others:
                problems.append(f'{name}: {len(stages) - len(found) + len(others)} stages without a grade')
            elif order != sorted(order):
                problems.append(f'{name}: the stages do not go from the easiest grade to the hardest')
    print(total.row('all'))
    print(f'{len(total.pictures)} distinct pictures')
    for line in mixes:
        print(line)
    problems += total.misses()
    if options.check and problems:
        for problem in problems:
            print('target missed:', problem, file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
