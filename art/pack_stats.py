"""How much filling the picture packs ask for, pack by pack, and whether they
keep the targets the library is made to.

  python3 art/pack_stats.py [--check] [--qorstage PATH] [FILE.qor ...]

Without files it reads Data/pic*.qor.  Standard library and the stage tool
(build/tools/qorstage/qorstage unless --qorstage names another), which reads
the stage files (art/stage_info.py).  For each pack it prints the planes
85 % filled or more, the non-empty planes that repeat an earlier plane of
their stage, the empty planes, the median fill of a plane and the median
count of cells to fill in a stage; then how many stages keep the rule for
new stages, the planes that are puzzles of their own, the empty planes and
the planes equal to another of their stage; then each pack's grade mix.

--check exits with status 1 when a pack's stages do not go from the easiest
grade to the hardest, or when the packs together miss a target
(art/stage_info.py holds the thresholds):
  * at most 3 % of planes 85 % filled or more (a background that fills a
    plane leaves nothing to reason about in it);
  * at most 10 % of non-empty planes repeating an earlier plane of their
    stage (the player would solve the same plane twice: a red heart on white
    has two such planes, a yellow subject on black one);
  * at most 15 % of planes empty;
  * at least 600 distinct pictures;
and when a pack not in RELEASED (art/stage_info.py) breaks the rule for new stages: a stage
with fewer than two planes that are puzzles of their own, or with three
equal planes; more than 15 % of the pack's planes empty, or more than 5 %
equal to another plane of their stage.
"""
import argparse
import glob
import os
import statistics
import sys

from stage_info import (FULL, GRADES, MAX_ALIKE, MAX_EMPTY, MAX_FULL, NEW_MAX_EMPTY, NEW_MAX_EQUAL, RELEASED,
                        equal_planes, info, own_planes, plane_cells, plane_measures, stage_faults)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MIN_PICTURES = 600


class Counts:
    """The measures of one pack, or of several added together."""
    def __init__(self):
        self.planes = self.full = self.alike = self.empty = self.non_empty = 0
        self.own = self.equal = 0
        self.fills, self.cells = [], []
        self.faults = []          # (stage number, title, faults) of stages breaking the rule
        self.pictures = set()

    def add_stage(self, planes, area, number=0, title=''):
        """One stage's planes, each a set of cells."""
        _, empty, repeats, full = plane_measures(planes, area)
        self.own += sum(own_planes(planes, area))
        self.equal += equal_planes(planes)
        faults = stage_faults(planes, area)
        if faults:
            self.faults.append((number, title, faults))
        self.planes += len(planes)
        self.empty += empty
        self.non_empty += len(planes) - empty
        self.full += full
        self.alike += repeats
        self.fills += [len(plane) / area for plane in planes]
        self.cells.append(sum(len(p) for p in planes))
        self.pictures.add(tuple(planes))

    def merge(self, other):
        for name in ('planes', 'full', 'alike', 'empty', 'non_empty', 'own', 'equal', 'faults'):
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

    def rule_row(self, name):
        stages = len(self.cells)
        return (f'| {name} | {stages - len(self.faults)} of {stages} | {self.own} of {self.planes} | '
                f'{self.empty} ({100 * self.empty / self.planes:.0f} %) | '
                f'{self.equal} ({100 * self.equal / self.planes:.0f} %) |')

    def rule_misses(self, name):
        """Where a new pack breaks the rule for new stages, as sentences."""
        out = [f'{name}: stage {n} {title}: {", ".join(faults)}' for n, title, faults in self.faults]
        if self.empty > NEW_MAX_EMPTY * self.planes:
            out.append(f'{name}: {self.empty} empty planes, more than {NEW_MAX_EMPTY:.0%} of {self.planes}')
        if self.equal > NEW_MAX_EQUAL * self.planes:
            out.append(f'{name}: {self.equal} planes equal to another of their stage, more than '
                       f'{NEW_MAX_EQUAL:.0%} of {self.planes}')
        return out

    def misses(self):
        """The targets these counts miss, as sentences."""
        out = []
        if self.full > MAX_FULL * self.planes:
            out.append(f'{self.full} planes {FULL:.0%} filled or more, more than {MAX_FULL:.0%} of {self.planes}')
        if self.alike > MAX_ALIKE * self.non_empty:
            out.append(f'{self.alike} planes repeating another of their stage, more than '
                       f'{MAX_ALIKE:.0%} of {self.non_empty} non-empty planes')
        if self.empty > MAX_EMPTY * self.planes:
            out.append(f'{self.empty} empty planes, more than {MAX_EMPTY:.0%} of {self.planes}')
        if len(self.pictures) < MIN_PICTURES:
            out.append(f'{len(self.pictures)} distinct pictures, fewer than {MIN_PICTURES}')
        return out


def measure(qorstage, path):
    """The counts and the grades, in stage order, of one stage file."""
    pack = info(qorstage, path)
    counts = Counts()
    for stage in pack['stages']:
        counts.add_stage([plane_cells(plane) for plane in stage['planes']], pack['width'] * pack['height'],
                         stage['number'], stage['title'])
    return counts, [stage['grade'] for stage in pack['stages']]


def grade_mix(name, found):
    """The pack's grade mix as a line, and what is wrong with its order."""
    mix = ', '.join(f'{found.count(g)} {g}' for g in GRADES if g in found)
    others = [g for g in found if g not in GRADES]
    order = [GRADES.index(g) if g in GRADES else len(GRADES) for g in found]
    problems = []
    if others:
        problems.append(f'{name}: {len(others)} stages without a grade')
    elif order != sorted(order):
        problems.append(f'{name}: the stages do not go from the easiest grade to the hardest')
    return f'{name}: {mix}' + (f', {len(others)} without a grade' if others else ''), problems


def main():
    parser = argparse.ArgumentParser(description='Measures the picture packs.')
    parser.add_argument('files', nargs='*')
    parser.add_argument('--check', action='store_true', help='fail when a target is missed')
    parser.add_argument('--qorstage', default=os.path.join(ROOT, 'build', 'tools', 'qorstage', 'qorstage'),
                        help='the stage tool that reads the packs')
    options = parser.parse_args()
    files = options.files or sorted(glob.glob(os.path.join(ROOT, 'Data', 'pic*.qor')))
    if not files:
        sys.exit('no picture packs found')
    packs = [(os.path.basename(path)[:-len('.qor')],) + measure(options.qorstage, path) for path in files]
    total, problems = Counts(), []
    print('| pack | stages | planes 85 % filled or more | non-empty planes repeating another '
          '| empty planes | median fill of a plane | median cells to fill a stage |')
    print('|---|---|---|---|---|---|---|')
    for name, counts, _ in packs:
        print(counts.row(name))
        total.merge(counts)
    print(total.row('all'))
    print(f'{len(total.pictures)} distinct pictures')
    print()
    print('| pack | stages keeping the rule | planes of their own | empty planes | planes equal to another |')
    print('|---|---|---|---|---|')
    for name, counts, _ in packs:
        print(counts.rule_row(name) + (' released' if name in RELEASED else ''))
        if name not in RELEASED:
            problems += counts.rule_misses(name)
    print(total.rule_row('all'))
    print()
    for name, _, found in packs:
        line, wrong = grade_mix(name, found)
        print(line)
        problems += wrong
    problems += total.misses()
    if options.check and problems:
        for problem in problems:
            print('target missed:', problem, file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
