"""The colours of a new stage chosen for the planes they make.

A picture in one colour on one background makes at most one plane that is a
puzzle (the subject, or its complement): a white elephant on black is the
same elephant in all three planes.  Two planes differ only where the
picture has two regions that fill them differently, so the colours are
chosen per region of the picture rather than per pixel:

1. the picture's own colours are gathered into a few groups (k-means over
   its opaque pixels), so that a grey elephant's light
   and dark greys, or a heart's red and its highlight, become groups;
2. each group may take its own colour (its hue at full saturation, cut at
   50 % per channel: a dark or dull green stays green), or one of the few
   stage colours near it (a white or
   light grey group also yellow or aqua; an orange one red or yellow); a
   group of a sliver of the picture keeps its own colour;
3. every background on which the subject shows, with every choice of the
   groups' colours, is weighed by the rule for new stages
   (art/stage_info.py), the cells the planes fill, and how far the colours
   stray from the picture's; the stages that keep the rule come first.

So a one-colour subject gains a second colour only where its picture has
two shades of it, and a subject keeps its colours where they already make
planes that differ.
"""
import itertools

from reduce_picture import COLOURS, LETTER_OF_BITS, SUPERSAMPLE, fit
from stage_info import FULL, OWN_PLANES, equal_planes, own_planes

GROUPS = 6                 # colour groups a picture is cut into
SLIVER = 0.04              # of the subject's cells: a group this small keeps its own colour
NEAR = 3                   # stage colours a group may take, nearest first (its own among them)
LIGHT = 150                # a group whose channels are all this bright or more and
GREYISH = 48               # differ by at most this is white or light grey
SATURATED = 0.25           # a colour whose channels differ by this share of the
DARK = 48                  # brightest, which is this bright or more, has a hue
BITS_OF = {letter: bits for bits, letter in LETTER_OF_BITS.items()}
# What a choice weighs, as shares of the stage: a plane that is no puzzle of
# its own, an empty plane, a plane equal to another, a full plane, a stage
# that breaks the rule; and per unit of colour distance (0 to 1, as a share
# of the subject) how far the colours stray, and per colour edge of a cell
# (edges below).
NOT_OWN_COST, EMPTY_COST, EQUAL_COST, FULL_COST, FAULT_COST = 0.25, 0.3, 0.6, 2.0, 10.0
STRAY_COST, EDGE_COST = 3.0, 0.5
EXACT = 8                  # best choices drawn again pixel by pixel before the final order


def hue(rgb):
    """A colour's hue, stretched to full saturation and brightness, unless
    it is a grey or nearly black: a dull green flag stripe is green, not
    black or white (its hue is what a player recognises), light green is
    green, not yellow, while a grey or a dark outline stays as it is."""
    top, bottom = max(rgb), min(rgb)
    if top < DARK or top - bottom < SATURATED * top:
        return rgb
    return tuple(255 * (c - bottom) / (top - bottom) for c in rgb)


def distance(rgb, letter):
    """How far a stage colour is from a colour's hue, 0 to 1."""
    return sum((a - b) ** 2 for a, b in zip(hue(rgb), COLOURS[letter])) ** 0.5 / 441.7


def own_letter(rgb):
    """The stage colour of a colour's hue, each channel cut at 50 %."""
    return LETTER_OF_BITS[sum(bit for value, bit in zip(hue(rgb), (1, 2, 4)) if value >= 128)]


def choices(rgb, share):
    """The stage colours a group of this colour may take, its own first."""
    own = own_letter(rgb)
    if share < SLIVER:
        return [own]
    near = sorted(COLOURS, key=lambda letter: distance(rgb, letter))[:NEAR]
    if min(rgb) >= LIGHT and max(rgb) - min(rgb) <= GREYISH:
        near += ['Y', 'C']
    return [own] + [letter for letter in dict.fromkeys(near) if letter != own]


def bucket(rgb):
    """A colour to 5 bits a channel: shades closer than that are one."""
    return (rgb[0] >> 3, rgb[1] >> 3, rgb[2] >> 3)


def colour_groups(opaque):
    """([GROUPS colours], {bucket: group index}) of a picture's opaque
    pixels: k-means over the buckets, weighted by pixel count, seeded with
    the most common bucket and then each time the bucket whose pixels are
    farthest from the groups so far (count times squared distance), so that
    a large area of one colour is one group and a small one of a distinct
    colour (an eye, a stripe) gets its own.  Fixed by the pixels alone."""
    counts = {}
    for rgb in opaque:
        counts[bucket(rgb)] = counts.get(bucket(rgb), 0) + 1
    if not counts:
        return [(0, 0, 0)] * GROUPS, {}
    buckets = sorted(counts)
    def gap(a, b):
        return sum((x - y) ** 2 for x, y in zip(a, b))
    centres = [max(buckets, key=lambda b: counts[b])]
    while len(centres) < min(GROUPS, len(buckets)):
        centres.append(max(buckets, key=lambda b: counts[b] * min(gap(b, c) for c in centres)))
    for _ in range(8):
        nearest = {b: min(range(len(centres)), key=lambda i: gap(b, centres[i])) for b in buckets}
        sums = [[0, 0, 0, 0] for _ in centres]
        for b in buckets:
            total = sums[nearest[b]]
            for k in range(3):
                total[k] += b[k] * counts[b]
            total[3] += counts[b]
        centres = [tuple(t[k] / t[3] for k in range(3)) if t[3] else c for t, c in zip(sums, centres)]
    colours = [tuple(min(255, round(c * 8 + 4)) for c in centre) for centre in centres]
    colours += [colours[0]] * (GROUPS - len(colours))
    return colours, nearest


class Groups:
    """The picture cut into colour groups: for each cell the count of its
    pixels in each group (group 0 is the transparent background)."""
    def __init__(self, big, width, height):
        self.width, self.height = width, height
        pixels = list(big.getdata())
        self.colours, nearest = colour_groups([p[:3] for p in pixels if p[3] >= 128])
        group = [nearest[bucket(p)] + 1 if p[3] >= 128 else 0 for p in pixels]
        self.colours = [None] + self.colours
        side = width * SUPERSAMPLE
        self.counts = []
        for cy in range(height):
            for cx in range(width):
                tally = [0] * (GROUPS + 1)
                for y in range(cy * SUPERSAMPLE, (cy + 1) * SUPERSAMPLE):
                    for g in group[y * side + cx * SUPERSAMPLE:y * side + (cx + 1) * SUPERSAMPLE]:
                        tally[g] += 1
                self.counts.append(tally)
        # For the quick weighing: each group's cells where it is the most
        # common, as a bit mask of cells.
        self.masks = [0] * (GROUPS + 1)
        for cell, tally in enumerate(self.counts):
            self.masks[max(range(GROUPS + 1), key=lambda g: tally[g])] |= 1 << cell
        self.subject = sum(m.bit_count() for m in self.masks[1:]) or 1
        self.shares = [m.bit_count() / self.subject for m in self.masks]

    def rows(self, letters):
        """The picture's rows of colour letters with group g in letters[g],
        each cell the letter most of its pixels have (ties to the earlier
        letter of COLOURS, as the released packs were drawn)."""
        order = list(COLOURS)
        out = []
        for cy in range(self.height):
            row = ''
            for cx in range(self.width):
                votes = dict.fromkeys(order, 0)
                for g, n in enumerate(self.counts[cy * self.width + cx]):
                    votes[letters[g]] += n
                row += max(order, key=lambda letter: votes[letter])
            out.append(row)
        return out

    def quick_planes(self, letters):
        """The three planes as bit masks, each cell its most common group's."""
        planes = [0, 0, 0]
        for g, mask in enumerate(self.masks):
            bits = BITS_OF[letters[g]]
            for p in range(3):
                if bits >> p & 1:
                    planes[p] |= mask
        return planes

    def visible(self, letters):
        """The share of the subject's cells whose colour is not the background's."""
        hidden = sum(m.bit_count() for g, m in enumerate(self.masks) if g and letters[g] == letters[0])
        return 1 - hidden / self.subject


def edges(planes, width, height):
    """The colour edges of a picture, as a share of its cells: places where
    two cells side by side or one above the other differ in a plane.  Noise
    is many edges; so are lone cells, which make a plane hard to reason."""
    beside = sum(((1 << (width - 1)) - 1) << (y * width) for y in range(height))   # not the last column
    above = (1 << (width * (height - 1))) - 1                                      # not the last row
    count = sum(((p ^ (p >> 1)) & beside).bit_count() + ((p ^ (p >> width)) & above).bit_count() for p in planes)
    return count / (width * height)


def weigh(planes, width, height, stray):
    """The cost of a choice: its planes as bit masks of cells."""
    area = width * height
    sizes = [p.bit_count() for p in planes]
    own = own_planes(planes, area)
    fault = sum(own) < OWN_PLANES or planes[0] == planes[1] == planes[2]
    return (sum(sizes) / area + NOT_OWN_COST * (3 - sum(own)) + EMPTY_COST * sizes.count(0)
            + EQUAL_COST * equal_planes(planes) + FULL_COST * sum(n >= FULL * area for n in sizes)
            + FAULT_COST * fault + STRAY_COST * stray + EDGE_COST * edges(planes, width, height))


def planes_of(rows):
    """The three planes of rows of colour letters, as bit masks of cells
    (bit x + y * width)."""
    width = len(rows[0])
    planes = [0, 0, 0]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            for p in range(3):
                if BITS_OF[ch] >> p & 1:
                    planes[p] |= 1 << (x + y * width)
    return planes


def colourings(glyph, width, height, background=None, visible=0.8):
    """[(background, rows of colour letters)] for a new stage, best first:
    every background on which `visible` of the subject shows (or the one
    given), with every choice of its groups' colours, by the weight above."""
    groups = Groups(fit(glyph, width * SUPERSAMPLE, height * SUPERSAMPLE), width, height)
    colours, shares = groups.colours[1:], groups.shares[1:]
    options = [choices(rgb, share) for rgb, share in zip(colours, shares)]
    weighed = []
    for bg in [background] if background else list(COLOURS):
        for letters in itertools.product(*options):
            letters = (bg,) + letters
            if background is None and groups.visible(letters) < visible:
                continue
            stray = sum(share * (distance(rgb, letter) - distance(rgb, own_letter(rgb)))
                        for rgb, share, letter in zip(colours, shares, letters[1:]))
            weighed.append((weigh(groups.quick_planes(letters), width, height, stray), stray, letters))
    weighed.sort(key=lambda item: item[0])
    exact, seen = [], set()
    for _, stray, letters in weighed:
        rows = groups.rows(letters)
        if tuple(rows) in seen:
            continue
        seen.add(tuple(rows))
        exact.append((weigh(planes_of(rows), width, height, stray), letters[0], rows))
        if len(exact) == EXACT:
            break
    exact.sort(key=lambda item: item[0])
    return [(bg, rows) for _, bg, rows in exact]
