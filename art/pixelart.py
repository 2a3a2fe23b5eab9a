"""A small canvas of the eight stage colours, written as PNG with zlib only.

Each colour is the set of planes filled at a cell: K black (none), R red,
G green, B blue, Y yellow (R+G), C aqua (G+B), M fuchsia (R+B), W white (all).
"""
import struct
import zlib

COLOURS = {
    'K': (0, 0, 0), '.': (0, 0, 0), 'R': (255, 0, 0), 'G': (0, 255, 0), 'B': (0, 0, 255),
    'Y': (255, 255, 0), 'C': (0, 255, 255), 'M': (255, 0, 255), 'W': (255, 255, 255),
}


class Canvas:
    def __init__(self, width, height, background='K'):
        self.width = width
        self.height = height
        self.cells = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        """`colour` is a letter, or a function of (x, y) giving one (for stripes)."""
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = colour(x, y) if callable(colour) else colour

    def get(self, x, y):
        return self.cells[y][x]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1 and rows y0..y1, both inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Cells whose centres lie inside the ellipse."""
        for y in range(self.height):
            for x in range(self.width):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, colour)

    def polygon(self, points, colour):
        """Cells whose centres lie inside the polygon (even-odd rule)."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x, y = round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + thickness - 1, y + thickness - 1, colour)

    def replace(self, old, new, x0=0, y0=0, x1=None, y1=None):
        """Recolours the cells of colour `old` inside the given rectangle."""
        x1 = self.width - 1 if x1 is None else x1
        y1 = self.height - 1 if y1 is None else y1
        for y in range(max(0, y0), min(self.height - 1, y1) + 1):
            for x in range(max(0, x0), min(self.width - 1, x1) + 1):
                if self.cells[y][x] == old:
                    self.put(x, y, new)

    def paste(self, x0, y0, rows, transparent=' '):
        """Copies a picture given as rows of colour letters."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != transparent:
                    self.put(x0 + dx, y0 + dy, ch)

    def save(self, path):
        raw = b''.join(b'\0' + bytes(c for ch in row for c in COLOURS[ch]) for row in self.cells)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
            f.write(chunk(b'IEND', b''))


def inside(points, px, py):
    result = False
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            result = not result
    return result


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def from_rows(rows):
    """A canvas holding a picture given as equal-length rows of colour letters."""
    c = Canvas(len(rows[0]), len(rows))
    for r in rows:
        assert len(r) == c.width, r
    c.paste(0, 0, rows, transparent=None)
    return c
