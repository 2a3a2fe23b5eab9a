#include "stagekit/PictureStyles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace qor::stagekit {
namespace {

using namespace colours;
using solver::Random;

// One of `choices` that is none of `taken`.
Colour Pick(Random& random, std::initializer_list<Colour> choices, std::initializer_list<Colour> taken = {}) {
    std::vector<Colour> left;
    for (Colour c : choices)
        if (std::find(taken.begin(), taken.end(), c) == taken.end()) left.push_back(c);
    return left[random.Below(static_cast<int>(left.size()))];
}

double Between(Random& random, double low, double high) { return low + (high - low) * random.Unit(); }

// Dark colours take a light outline or eye, light ones a black one.
bool IsLight(Colour c) { return c == White || c == Yellow || c == Aqua || c == Green; }

// --- figure: a creature grown from a random half, or a face ----------------

using Mask = std::vector<std::vector<char>>;   // [y][x]

// The largest 4-connected set of `mask`'s cells; the rest are cleared.
void KeepLargestPart(Mask& mask) {
    const int h = static_cast<int>(mask.size()), w = static_cast<int>(mask[0].size());
    std::vector<int> part(static_cast<size_t>(w) * h, -1), sizes;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            if (!mask[sy][sx] || part[sy * w + sx] >= 0) continue;
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            std::vector<std::pair<int, int>> stack{{sx, sy}};
            part[sy * w + sx] = id;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++sizes[id];
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !mask[ny][nx] || part[ny * w + nx] >= 0) continue;
                    part[ny * w + nx] = id;
                    stack.emplace_back(nx, ny);
                }
            }
        }
    const int best = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[y][x] = mask[y][x] && part[y * w + x] == best;
}

// A mirror-symmetric blob on a coarse grid: random cells, likelier near the
// middle, smoothed by a few rounds of majority so that it has a body and
// limbs rather than noise.
Mask CreatureMask(int cw, int ch, Random& random) {
    Mask m(ch, std::vector<char>(cw, 0));
    for (int y = 1; y < ch - 1; ++y)
        for (int x = 1; x <= (cw - 1) / 2; ++x) {
            const double dx = std::abs(x + 0.5 - cw / 2.0) / (cw / 2.0), dy = std::abs(y + 0.5 - ch / 2.0) / (ch / 2.0);
            m[y][x] = m[y][cw - 1 - x] = random.Unit() < 0.75 - 0.55 * (dx * dx + dy * dy);
        }
    for (int round = 0; round < 2; ++round) {
        Mask next = m;
        for (int y = 1; y < ch - 1; ++y)
            for (int x = 1; x < cw - 1; ++x) {
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) n += m[y + dy][x + dx];
                next[y][x] = n >= 5 || (m[y][x] && n >= 4);
            }
        m.swap(next);
    }
    KeepLargestPart(m);
    return m;
}

int Area(const Mask& m) {
    int n = 0;
    for (const auto& row : m) n += static_cast<int>(std::count(row.begin(), row.end(), 1));
    return n;
}

void DrawCreature(Canvas& canvas, Colour background, Random& random) {
    const int w = canvas.Width(), h = canvas.Height();
    const int scale = std::max(1, std::min(w, h) / 12);   // coarse cells per stage cell side
    const int cw = w / scale, ch = h / scale;
    Mask m;
    for (int tries = 0; tries < 50; ++tries) {
        m = CreatureMask(cw, ch, random);
        if (Area(m) * 4 >= cw * ch) break;
    }
    const int ox = (w - cw * scale) / 2, oy = (h - ch * scale) / 2;
    auto inBody = [&](double x, double y) {
        const int cx = static_cast<int>(std::floor((x - ox) / scale)), cy = static_cast<int>(std::floor((y - oy) / scale));
        return cx >= 0 && cy >= 0 && cx < cw && cy < ch && m[cy][cx];
    };
    const Colour body = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {background});
    const int outline = background == Black ? -1 : Black;
    canvas.Paint(inBody, body, outline);
    // A belly or a patch in a second colour, in the lower middle.
    int top = ch, bottom = -1;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (m[y][x]) top = std::min(top, y), bottom = std::max(bottom, y);
    if (outline < 0 || random.Below(2)) {   // without an outline, always: a third colour
        const Colour patch = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {background, body});
        const double py = oy + scale * (top + (bottom - top + 1) * 0.65);
        const auto oval = Ellipse(w / 2.0, py, w * Between(random, 0.12, 0.22), h * Between(random, 0.08, 0.15));
        canvas.Paint([&](double x, double y) { return oval(x, y) && inBody(x, y); }, patch);
        if (outline >= 0) canvas.Paint(inBody, body, outline);   // keep the outline whole
    }
    // Two eyes, a third of the way down, where the body is wide enough.
    Colour eye = IsLight(body) ? Black : White;
    if (eye == background) eye = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {background, body});
    const int ey = top + std::max(1, (bottom - top) / 3);
    for (int ex = cw / 2 - 2; ex >= 1 && ey + 1 < bottom; --ex) {
        if (m[ey][ex] && m[ey][ex - 1] && m[ey - 1][ex] && m[ey + 1][ex]) {
            canvas.Rect(ox + ex * scale, oy + ey * scale, ox + ex * scale + scale - 1, oy + ey * scale + scale - 1, eye);
            break;
        }
    }
    canvas.MirrorLeftToRight();
}

void DrawFace(Canvas& canvas, Colour background, Random& random) {
    const int w = canvas.Width(), h = canvas.Height();
    const double cx = w / 2.0, cy = h * 0.56, rx = w * Between(random, 0.32, 0.42), ry = h * Between(random, 0.30, 0.38);
    const Colour face = Pick(random, {Yellow, White, Aqua, Fuchsia, Green, Red}, {background});
    const int outline = background == Black ? -1 : Black;
    // One accent colour for the ears, cheeks and mouth keeps the face to
    // five colours at most.
    const Colour accent = Pick(random, {Red, Fuchsia}, {face, background});
    const Colour ears = random.Below(2) ? face : accent;
    switch (random.Below(3)) {
        case 0:   // pointed ears
            canvas.Paint(Triangle(cx - rx * 0.95, cy - ry * 0.2, cx - rx * 0.25, cy - ry * 0.8, cx - rx * 0.85, cy - ry * 1.45),
                         ears, outline);
            break;
        case 1:   // round ears
            canvas.Paint(Ellipse(cx - rx * 0.75, cy - ry * 0.85, rx * 0.33, ry * 0.33), ears, outline);
            break;
        default:   // no ears
            break;
    }
    canvas.MirrorLeftToRight();
    canvas.Paint(Ellipse(cx, cy, rx, ry), face, outline);
    const Colour eye = IsLight(face) ? Black : White;
    const double er = std::max(0.9, rx * 0.13);
    canvas.Paint(Ellipse(cx - rx * 0.4, cy - ry * 0.15, er, std::max(1.0, ry * 0.18)), eye);
    if (random.Below(2))
        canvas.Paint(Ellipse(cx - rx * 0.62, cy + ry * 0.25, std::max(0.8, rx * 0.14), std::max(0.8, ry * 0.1)), accent);
    const Colour mouth = random.Below(2) && eye == Black ? Black : accent;
    const double my = cy + ry * 0.5, mw = rx * Between(random, 0.2, 0.45), mh = std::max(0.6, ry * 0.08);
    canvas.Paint(Box(cx - mw, my - mh, cx + mw, my + mh), mouth);
    canvas.MirrorLeftToRight();
}

void DrawFigure(Canvas& canvas, Random& random) {
    if (random.Below(2))
        DrawCreature(canvas, canvas.At(0, 0), random);
    else
        DrawFace(canvas, canvas.At(0, 0), random);
}

// --- quilt: blocks of a few patterns ---------------------------------------

// One block pattern in its own unit square (0..1 both ways): the colour of
// a point, given the block's two colours.
using Pattern = Colour (*)(double u, double v, Colour a, Colour b);

const Pattern Patterns[] = {
    [](double u, double v, Colour a, Colour b) { return std::abs(u - 0.5) + std::abs(v - 0.5) <= 0.5 ? a : b; },
    [](double u, double v, Colour a, Colour b) { return u + v <= 1.0 ? a : b; },
    [](double u, double v, Colour a, Colour b) {
        return std::max(std::abs(u - 0.5), std::abs(v - 0.5)) >= 0.3 ? a : b;
    },
    [](double u, double v, Colour a, Colour b) { return std::abs(u - 0.5) <= 0.17 || std::abs(v - 0.5) <= 0.17 ? a : b; },
    [](double u, double v, Colour a, Colour b) {
        return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= 0.16 ? a : b;
    },
    [](double u, double v, Colour a, Colour b) { return (u < 0.5) == (v < 0.5) ? a : b; },
};
constexpr int PatternCount = sizeof Patterns / sizeof Patterns[0];

// The largest divisor of `n` from 5 to `most` (5 when none is larger).
int LargestDivisor(int n, int most) {
    for (int d = most; d > 5; --d)
        if (n % d == 0) return d;
    return 5;
}

void DrawQuilt(Canvas& canvas, Random& random) {
    const int w = canvas.Width(), h = canvas.Height();
    // Blocks of 5 cells a side, or on a large stage, as often, the largest
    // that fits each side whole and is at most a quarter of the shorter one
    // (9 x 10 at 45 x 40): fewer blocks, less busy.
    const bool large = std::min(w, h) >= 30 && random.Below(2);
    const int bw = large ? LargestDivisor(w, std::min(w, h) / 4) : 5, bh = large ? LargestDivisor(h, std::min(w, h) / 4) : 5;
    const Colour ground = canvas.At(0, 0);
    const Colour a = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {ground});
    const Colour b = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {ground, a});
    const Pattern p = Patterns[random.Below(PatternCount)], q = Patterns[random.Below(PatternCount)];
    const int layout = random.Below(3);
    for (int by = 0; by < h / bh; ++by)
        for (int bx = 0; bx < w / bw; ++bx) {
            // checkerboard of the two patterns, rows of them, or one pattern
            // on the checkerboard with its colours turned about
            const bool odd = layout == 1 ? by % 2 : (bx + by) % 2;
            const Pattern pattern = layout == 2 || !odd ? p : q;
            const Colour fg = !odd ? a : layout == 2 ? ground : b, bg = layout == 2 && odd ? b : ground;
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    canvas.Put(bx * bw + x, by * bh + y, pattern((x + 0.5) / bw, (y + 0.5) / bh, fg, bg));
        }
}

// --- landscape: bands from the sky down ------------------------------------

// A smooth wave of period 1 between -1 and 1, close to a sine, from
// arithmetic alone: the library's sine may round differently elsewhere, and
// a seed must give the same picture on every machine.
double Wave(double t) {
    const double p = t - std::floor(t);
    return p < 0.5 ? 16 * p * (0.5 - p) : -16 * (p - 0.5) * (1 - p);
}

void DrawLandscape(Canvas& canvas, Random& random) {
    const int w = canvas.Width(), h = canvas.Height();
    const Colour sky = canvas.At(0, 0);
    const Colour sun = Pick(random, sky == Black || sky == Blue ? std::initializer_list<Colour>{White, Yellow}
                                                               : std::initializer_list<Colour>{Yellow, Red, White},
                            {sky});
    const double r = std::min(w, h) * Between(random, 0.1, 0.16);
    canvas.Paint(Ellipse(Between(random, r + 1, w - r - 1), Between(random, r + 1, h * 0.35), r, r), sun);
    // Mountains: the highest of a few peaks with straight slopes.
    const Colour rock = Pick(random, {Blue, Fuchsia, Green, Red, Aqua}, {sky, sun});
    const bool snow = random.Below(2) && sky != White && sun != White;
    const double base = h * Between(random, 0.62, 0.72);
    const int peaks = 1 + w / 15 + random.Below(2);
    std::vector<double> px(peaks), ph(peaks), slope(peaks);
    for (int i = 0; i < peaks; ++i) {
        px[i] = Between(random, 0, w);
        ph[i] = h * Between(random, 0.22, 0.45);
        slope[i] = Between(random, 0.7, 1.4);
    }
    for (int x = 0; x < w; ++x) {
        double top = base;
        int which = 0;
        for (int i = 0; i < peaks; ++i) {
            const double t = base - (ph[i] - std::abs(x + 0.5 - px[i]) * slope[i]);
            if (t < top) top = t, which = i;
        }
        for (int y = 0; y < h; ++y)
            if (y + 0.5 >= top) canvas.Put(x, y, snow && y + 0.5 < base - ph[which] * 0.7 ? White : rock);
    }
    // The ground: a band with a gently waving top.
    const Colour ground = Pick(random, {Green, Yellow, Aqua, Red}, {sky, sun, rock});
    const double level = h * Between(random, 0.76, 0.86), wave = Between(random, 0.5, 2.0),
                 phase = Between(random, 0, 1), period = Between(random, 8, 20);
    canvas.Paint([&](double x, double y) { return y >= level + wave * Wave(x / period + phase); }, ground);
}

// --- shapes: a few overlapping outlined figures ----------------------------

void DrawShapes(Canvas& canvas, Random& random) {
    const int w = canvas.Width(), h = canvas.Height();
    const Colour ground = canvas.At(0, 0);
    const int outline = ground == Black ? Pick(random, {White, Yellow}) : Black;
    const Colour first = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {ground, outline});
    const Colour second = Pick(random, {Red, Green, Yellow, Fuchsia, Aqua, White, Blue}, {ground, outline, first});
    const int count = std::min(5, 2 + w * h / 600);
    for (int i = 0; i < count; ++i) {
        const double s = std::min(w, h) * Between(random, 0.4, 0.7) / 2;
        const double cx = Between(random, s, w - s), cy = Between(random, s, h - s);
        const Colour fill = i % 2 ? second : first;
        switch (random.Below(4)) {
            case 0: canvas.Paint(Ellipse(cx, cy, s, s * Between(random, 0.7, 1.0)), fill, outline); break;
            case 1: canvas.Paint(Box(cx - s, cy - s * 0.8, cx + s, cy + s * 0.8), fill, outline); break;
            case 2: canvas.Paint(Triangle(cx, cy - s, cx - s, cy + s, cx + s, cy + s), fill, outline); break;
            default: canvas.Paint(Diamond(cx, cy, s, s), fill, outline); break;
        }
    }
}

// Detail: small marks on the background (stars in the sky, flowers in the
// grass, confetti), each a single cell or a little cross in a colour the
// picture already has.  Lone cells and short runs are what makes line logic
// stall, so more of them ask more reasoning.
void Sprinkle(Canvas& canvas, int count, Random& random) {
    const int w = canvas.Width(), h = canvas.Height();
    const Colour ground = canvas.At(0, 0);
    std::vector<Colour> used;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (canvas.At(x, y) != ground && std::find(used.begin(), used.end(), canvas.At(x, y)) == used.end())
                used.push_back(canvas.At(x, y));
    if (used.empty()) return;
    for (int i = 0; i < count; ++i) {
        const Colour mark = used[random.Below(static_cast<int>(used.size()))];
        const int x = 1 + random.Below(w - 2), y = 1 + random.Below(h - 2);
        const bool cross = random.Below(3) == 0;
        bool clear = true;   // inside a region, never on its edge
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && canvas.At(nx, ny) != canvas.At(x, y)) clear = false;
            }
        if (!clear || canvas.At(x, y) == mark) continue;
        canvas.Put(x, y, mark);
        if (cross)
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) canvas.Put(x + dx, y + dy, mark);
    }
}

Colour BackgroundFor(Style style, Random& random) {
    switch (style) {
        case Style::Landscape: return Pick(random, {Blue, Aqua, Black, White});
        case Style::Quilt: return Pick(random, {Black, White, Blue});
        default: return Pick(random, {Black, White, Blue, Aqua});
    }
}

}  // namespace

const char* StyleName(Style style) {
    switch (style) {
        case Style::Figure: return "figure";
        case Style::Quilt: return "quilt";
        case Style::Landscape: return "landscape";
        case Style::Shapes: return "shapes";
    }
    return "";
}

std::optional<Style> StyleNamed(const std::string& name) {
    for (Style s : AllStyles)
        if (name == StyleName(s)) return s;
    return std::nullopt;
}

Canvas DrawPicture(Style style, int width, int height, int detail, Random& random) {
    Canvas canvas(width, height, BackgroundFor(style, random));
    switch (style) {
        case Style::Figure: DrawFigure(canvas, random); break;
        case Style::Quilt: DrawQuilt(canvas, random); break;
        case Style::Landscape: DrawLandscape(canvas, random); break;
        case Style::Shapes: DrawShapes(canvas, random); break;
    }
    if (detail > 0) Sprinkle(canvas, detail * width * height / 150, random);
    return canvas;
}

}  // namespace qor::stagekit
