#include "qorstage/Generator.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "qorstage/Repair.h"

namespace qor::stagetool {
namespace {

using solver::Difficulty;

// How a plane is drawn for each difficulty: passes of a 3 x 3 mean over the
// field (more passes, larger shapes, easier lines) and how much fresh noise
// is added after them (ragged edges and lone cells call for probing and
// guessing).
struct Recipe {
    int SmoothPasses;
    double Noise;
};

Recipe RecipeFor(std::optional<Difficulty> level) {
    if (!level) return {2, 0.05};
    switch (*level) {
        case Difficulty::Easy: return {2, 0.0};
        case Difficulty::Medium: return {1, 0.08};
        case Difficulty::Hard: return {1, 0.15};
    }
    return {2, 0.0};
}

void Smooth(std::vector<double>& field, int w, int h) {
    std::vector<double> out(field.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) {
                        sum += field[(y + dy) * w + x + dx];
                        ++n;
                    }
            out[y * w + x] = sum / n;
        }
    }
    field.swap(out);
}

// The `density` share of cells with the highest values are filled (ties
// broken by position, so the cut is exact and repeatable).
Picture DrawPlane(int w, int h, const Recipe& recipe, solver::Random& random) {
    std::vector<double> field(static_cast<size_t>(w) * h);
    for (double& v : field) v = random.Unit();
    for (int i = 0; i < recipe.SmoothPasses; ++i) Smooth(field, w, h);
    for (double& v : field) v += recipe.Noise * (random.Unit() - 0.5);
    const double density = 0.3 + 0.4 * random.Unit();
    const auto filled = static_cast<size_t>(density * static_cast<double>(field.size()) + 0.5);
    std::vector<int> order(field.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return field[a] > field[b]; });
    Picture p(h, std::vector<int>(w, 0));
    for (size_t i = 0; i < filled; ++i) p[order[i] / w][order[i] % w] = 1;
    return p;
}

// Flips one cell, drawn among those where two solutions differ.
void Alter(Picture& p, const solver::SolveResult& r, solver::Random& random) {
    const std::vector<Cell> differ = CellsToChange(r);
    const Cell at = differ[random.Below(static_cast<int>(differ.size()))];
    p[at.Y][at.X] = !p[at.Y][at.X];
}

constexpr int AlterationsPerDrawing = 20;

// One plane whose difficulty is at most `most` and, when `exact`, exactly
// it.  Counts every picture tried in `attempts`; nullopt once they run out.
std::optional<std::pair<Picture, Difficulty>> MakePlane(const GenerateRequest& q, std::optional<Difficulty> most,
                                                        bool exact, solver::Random& random, long& attempts) {
    solver::SolveLimits limits;
    limits.MaxProbes = q.MaxProbes;
    const Recipe recipe = RecipeFor(exact ? most : std::optional<Difficulty>{});
    while (attempts < q.MaxAttempts) {
        Picture p = DrawPlane(q.Width, q.Height, recipe, random);
        for (int alter = 0; alter <= AlterationsPerDrawing && attempts < q.MaxAttempts; ++alter) {
            ++attempts;
            const solver::SolveResult r = solver::SolvePlane(solver::CluesOfPicture(p), limits);
            if (r.Outcome == solver::Verdict::Several) {
                Alter(p, r, random);
                continue;
            }
            if (r.Outcome != solver::Verdict::UniqueByLineLogic && r.Outcome != solver::Verdict::UniqueBySearch)
                break;
            const Difficulty level = solver::DifficultyOf(r);
            if ((most && level > *most) || (exact && level != *most)) break;
            return std::pair{std::move(p), level};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<GeneratedStage> GenerateStage(const GenerateRequest& q, solver::Random& random) {
    GeneratedStage stage;
    // One plane, drawn at random, carries the requested difficulty; the
    // others may be easier.
    const int leading = random.Below(puzzle::PlaneCount);
    for (int p = 0; p < puzzle::PlaneCount; ++p) {
        const bool exact = q.Level && p == leading;
        auto plane = MakePlane(q, q.Level, exact, random, stage.Attempts);
        if (!plane) return std::nullopt;
        stage.Planes[p] = std::move(plane->first);
        stage.Level = std::max(stage.Level, plane->second);
    }
    return stage;
}

}  // namespace qor::stagetool
