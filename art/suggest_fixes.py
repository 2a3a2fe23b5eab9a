"""Suggests pixel changes that give every plane of a picture one solution.

  python3 art/suggest_fixes.py draw_pack2 NAME [--line-logic] [QORSTAGE]

Builds the picture into a one-stage file, asks `qorstage solve` where line
logic stops, and tries recolouring each undecided cell with the colour of a
neighbour; the change that leaves the fewest undecided cells is kept, until
every plane is unique (with --line-logic: unique by line logic alone).  The
changes found are printed as a FIXES entry to paste into the drawing script.
"""
import importlib
import os
import subprocess
import sys
import tempfile

from pixelart import Canvas


def verdicts(qorstage, canvas, folder):
    """[(plane verdict, set of undecided cells)] for the three planes."""
    png, qor = os.path.join(folder, 'p.png'), os.path.join(folder, 'p.qor')
    canvas.save(png)
    subprocess.run([qorstage, 'build', '-o', qor, png + '=x'], check=True, capture_output=True)
    text = subprocess.run([qorstage, 'solve', qor, '1'], check=True, capture_output=True, text=True).stdout
    planes, y = [], None
    for line in text.splitlines():
        if line.startswith(('red:', 'green:', 'blue:')):
            planes.append((line.split(': ', 1)[1], set()))
            y = None
        elif line.startswith('line logic stops'):
            y = 0
        elif line.startswith('solution'):
            y = None
        elif y is not None:
            planes[-1][1].update((x, y) for x, ch in enumerate(line) if ch == '?')
            y += 1
    return planes


def badness(planes, line_logic):
    bad = [p for p in planes if p[0] != 'unique, line logic' and (line_logic or p[0] != 'unique, needs search')]
    return len(bad), sum(len(p[1]) for p in bad)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    line_logic = '--line-logic' in sys.argv
    module, name = args[0], args[1]
    qorstage = args[2] if len(args) > 2 else os.path.join(os.path.dirname(__file__), '..', 'build', 'tools',
                                                            'qorstage', 'qorstage')
    draw = importlib.import_module(module)
    canvas = next(c for (n, _, _), c in zip(draw.PICTURES, draw.canvases()) if n == name)
    fixes = []
    with tempfile.TemporaryDirectory() as folder:
        planes = verdicts(qorstage, canvas, folder)
        while badness(planes, line_logic)[0] and len(fixes) < 40:
            best = None
            for cell in sorted(set().union(*(p[1] for p in planes))):
                x, y = cell
                old = canvas.get(x, y)
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if not (0 <= x + dx < canvas.width and 0 <= y + dy < canvas.height):
                        continue
                    new = canvas.get(x + dx, y + dy)
                    if new == old:
                        continue
                    canvas.put(x, y, new)
                    score = badness(verdicts(qorstage, canvas, folder), line_logic)
                    canvas.put(x, y, old)
                    if best is None or score < best[0]:
                        best = (score, (x, y, new))
            if best is None:
                break
            x, y, new = best[1]
            canvas.put(x, y, new)
            fixes.append(best[1])
            planes = verdicts(qorstage, canvas, folder)
            print('fix', best[1], 'leaves', best[0], file=sys.stderr)
    print(f"    '{name}': {fixes},")


if __name__ == '__main__':
    main()
