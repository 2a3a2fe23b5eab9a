#include "qorstage/Generator.h"

#include <algorithm>
#include <vector>

#include "qorstage/Verdicts.h"

namespace qor::stagetool {
namespace {

using solver::Difficulty;

std::vector<std::vector<int>> PlaneOf(const Canvas& c, int plane) {
    std::vector<std::vector<int>> p(c.Height(), std::vector<int>(c.Width()));
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) p[y][x] = (c.At(x, y) >> plane) & 1;
    return p;
}

// ---- the repair: the one place the generator changes a picture -----------

// The cells of `plane` that keep it from being unique and solvable by
// reasoning: where two solutions differ, or what reasoning left open.
// None when the plane is fine; nullopt when the solver cannot tell.
std::optional<std::vector<std::pair<int, int>>> Trouble(const Canvas& c, int plane, long maxProbes) {
    const solver::PlaneClues clues = solver::CluesOfPicture(PlaneOf(c, plane));
    solver::SolveLimits limits;
    limits.MaxProbes = maxProbes;
    const solver::SolveResult r = solver::SolvePlane(clues, limits);
    std::vector<std::pair<int, int>> cells;
    if (r.Outcome == solver::Verdict::Several) {
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (r.Solutions[0].Filled(x, y) != r.Solutions[1].Filled(x, y)) cells.emplace_back(x, y);
        return cells;
    }
    if (!IsUnique(r.Outcome)) return std::nullopt;
    if (r.Stats.Branches == 0) return cells;
    const solver::Reasoning reasoning = solver::ReasonPlane(clues);
    if (!reasoning.Solved)
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (!reasoning.Stall.Known(x, y)) cells.emplace_back(x, y);
    return cells;
}

// The colour most of the cell's eight neighbours have among those that
// differ from it in `plane`, and how many have it.
std::pair<Colour, int> NeighbourColour(const Canvas& c, int x, int y, int plane) {
    int count[8] = {};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < c.Width() && ny < c.Height()) ++count[c.At(nx, ny)];
        }
    Colour best = c.At(x, y) ^ (1 << plane);
    int most = 0;
    for (Colour k = 0; k < 8; ++k)
        if (((k ^ c.At(x, y)) >> plane & 1) && count[k] > most) best = k, most = count[k];
    return {best, most};
}

// Recolours one troubled cell, the one that best suits its neighbours
// (ties drawn at random), until every plane is fine.  Returns the cells
// changed, or nullopt when that takes more than `most` or the solver cannot
// tell within its budget.
std::optional<int> Repair(Canvas& c, long maxProbes, int most, solver::Random& random) {
    int changed = 0;
    for (int plane = 0; plane < puzzle::PlaneCount;) {
        const auto cells = Trouble(c, plane, maxProbes);
        if (!cells) return std::nullopt;
        if (cells->empty()) {
            ++plane;
            continue;
        }
        if (++changed > most) return std::nullopt;
        int bestScore = -1;
        std::vector<std::pair<int, int>> best;
        for (const auto& [x, y] : *cells) {
            const int score = NeighbourColour(c, x, y, plane).second;
            if (score > bestScore) bestScore = score, best.clear();
            if (score == bestScore) best.emplace_back(x, y);
        }
        const auto [x, y] = best[random.Below(static_cast<int>(best.size()))];
        const Colour before = c.At(x, y), after = NeighbourColour(c, x, y, plane).first;
        c.Put(x, y, after);
        // The other planes the new colour touches are checked again.
        for (int p = 0; p < plane; ++p)
            if ((before ^ after) >> p & 1) plane = p;
    }
    return changed;
}

// The most cells a repair may recolour: beyond that the picture would lose
// its shapes, and drawing another is cheaper.
int RepairLimit(int w, int h) { return std::max(4, w * h / 60); }

// Small marks make a picture ask more reasoning: none for an easy stage,
// more for each harder grade (measured at 25 x 20 and 45 x 40: the grade
// asked is then drawn in one attempt of two to five).
int DetailFor(std::optional<Difficulty> level, solver::Random& random) {
    if (!level) return random.Below(4);
    switch (*level) {
        case Difficulty::Easy: return 0;
        case Difficulty::Medium: return 2;
        case Difficulty::Hard: return 3;
        case Difficulty::Expert: return 4;
    }
    return 0;
}

}  // namespace

std::optional<Difficulty> StageDifficulty(const Canvas& picture, long maxProbes) {
    Difficulty hardest = Difficulty::Easy;
    for (int plane = 0; plane < puzzle::PlaneCount; ++plane) {
        const solver::PlaneClues clues = solver::CluesOfPicture(PlaneOf(picture, plane));
        solver::SolveLimits limits;
        limits.MaxProbes = maxProbes;
        const solver::SolveResult r = solver::SolvePlane(clues, limits);
        if (!IsUnique(r.Outcome) || r.Stats.Branches > 0) return std::nullopt;
        // Past the limits of hard the grade is expert however long the rest
        // takes; the solver has already said that no guess is needed.
        const solver::Reasoning reasoning = solver::ReasonPlane(clues, solver::HardTryLimit(clues.Width, clues.Height) + 1);
        if (!reasoning.Solved && !reasoning.Cut) return std::nullopt;
        hardest = std::max(hardest, solver::DifficultyOf(reasoning, clues.Width, clues.Height));
    }
    return hardest;
}

std::optional<GeneratedStage> GenerateStage(const GenerateRequest& q, solver::Random& random) {
    for (long attempt = 1; attempt <= q.MaxAttempts; ++attempt) {
        GeneratedStage stage;
        stage.Attempts = attempt;
        stage.PictureStyle = q.PictureStyle ? *q.PictureStyle : AllStyles[random.Below(std::size(AllStyles))];
        stage.Picture = DrawPicture(stage.PictureStyle, q.Width, q.Height, DetailFor(q.Level, random), random);
        const auto repaired = Repair(stage.Picture, q.MaxProbes, RepairLimit(q.Width, q.Height), random);
        if (!repaired) continue;
        stage.Repaired = *repaired;
        const auto level = StageDifficulty(stage.Picture, q.MaxProbes);
        if (!level || (q.Level && *level != *q.Level)) continue;
        stage.Level = *level;
        return stage;
    }
    return std::nullopt;
}

}  // namespace qor::stagetool
