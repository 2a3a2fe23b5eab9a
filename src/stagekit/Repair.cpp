#include "stagekit/Repair.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <tuple>

#include "stagekit/StagePlanes.h"

namespace qor::stagekit {
namespace {

using solver::SolveResult;

// Candidate cells tried per change, spread evenly over the candidates.
// Measured again with the open cells as candidates, on the 94 of 172 emoji
// pictures (15 x 15 to 45 x 40) that need a change, within 12 changes: 4
// trials fail 8 pictures, 16 fail 1, and 64 also 1, with 4 % fewer cells
// for 1.4 times the CPU time.
constexpr size_t TrialsPerChange = 16;

SolveResult SolvePlaneOf(const Canvas& image, int plane, const RepairLimits& repair, bool branching) {
    solver::SolveLimits limits;
    limits.MaxProbes = repair.MaxProbes;
    limits.Branching = branching;
    limits.Tuning = repair.Tuning;
    return solver::SolvePlane(solver::CluesOfPicture(PlanePictureOf(image, plane)), limits);
}

int OpenCells(const SolveResult& r, const Canvas& image) {
    return image.Width() * image.Height() - r.Settled.KnownCount();
}

// The most common colour on the picture's outer edge (the lowest colour
// number on a tie).
int Background(const Canvas& image) {
    std::array<int, ColourCount> count{};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (x == 0 || y == 0 || x == image.Width() - 1 || y == image.Height() - 1) ++count[image.At(x, y)];
    int best = 0;
    for (int c = 1; c < ColourCount; ++c)
        if (count[c] > count[best]) best = c;
    return best;
}

// Calls visit(colour) for every cell within `reach` of `at` (a square of
// side 2 reach + 1), `at` itself left out.
template <typename Visit>
void ForEachNeighbour(const Canvas& image, Cell at, int reach, Visit visit) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = at.X + dx, y = at.Y + dy;
            if ((dx || dy) && x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) visit(image.At(x, y));
        }
}

// The colour most of the cell's eight neighbours have among those that flip
// `plane` there; on a tie the background, then the colour most common two
// cells around (a cell deep in a shape of one colour still takes the colour
// of the shape beside it rather than a stray one), then the colour that
// changes the fewest planes, then the lowest colour number.
int NeighbourColour(const Canvas& image, Cell at, int plane, int background) {
    std::array<int, ColourCount> near{}, around{};
    ForEachNeighbour(image, at, 1, [&](int c) { ++near[c]; });
    ForEachNeighbour(image, at, 2, [&](int c) { ++around[c]; });
    const int old = image.At(at.X, at.Y);
    auto rank = [&](int c) {
        return std::tuple(near[c], c == background, around[c], -std::popcount(unsigned(c ^ old)), -c);
    };
    int best = -1;
    for (int c = 0; c < ColourCount; ++c)
        if (FillsPlane(c ^ old, plane) && (best < 0 || rank(c) > rank(best))) best = c;
    return best;
}

// The neighbours whose colour differs from `colour`: a change that adds
// fewer such edges keeps the picture smoother.
int EdgesAround(const Canvas& image, Cell at, int colour) {
    int edges = 0;
    ForEachNeighbour(image, at, 1, [&](int c) { edges += c != colour; });
    return edges;
}

// The planes line logic and probing settle, as the repair keeps them.
struct Planes {
    std::array<SolveResult, puzzle::PlaneCount> Settled;

    int FirstFailing() const {
        for (int p = 0; p < puzzle::PlaneCount; ++p)
            if (!solver::SolvableWithoutGuess(Settled[p])) return p;
        return -1;
    }
};

// The open cells of the plane the last change was made for, against
// RepairLimits::GiveUpAbove.
class Progress {
public:
    bool Stalled(int plane, int open, int above) {
        const bool stalled = above > 0 && plane == plane_ && open > above && open * 8 > open_ * 7;
        plane_ = plane;
        open_ = open;
        return stalled;
    }

private:
    int plane_ = -1;
    int open_ = 0;
};

struct Trial {
    CellChange Change;
    std::array<std::optional<SolveResult>, puzzle::PlaneCount> Resettled;   // planes the change flips
    int Open = 0;            // over the three planes
    int EdgesAdded = 0;
};

Trial Try(Canvas& image, const Planes& planes, Cell at, int plane, int background, const RepairLimits& limits) {
    Trial t;
    t.Change = {at, image.At(at.X, at.Y), NeighbourColour(image, at, plane, background)};
    t.EdgesAdded = EdgesAround(image, at, t.Change.New) - EdgesAround(image, at, t.Change.Old);
    image.Put(at.X, at.Y, t.Change.New);
    for (int p = 0; p < puzzle::PlaneCount; ++p) {
        if (((t.Change.Old ^ t.Change.New) >> p) & 1) t.Resettled[p] = SolvePlaneOf(image, p, limits, false);
        t.Open += OpenCells(t.Resettled[p] ? *t.Resettled[p] : planes.Settled[p], image);
    }
    image.Put(at.X, at.Y, t.Change.Old);
    return t;
}

bool Better(const Trial& a, const Trial& b) { return std::tie(a.Open, a.EdgesAdded) < std::tie(b.Open, b.EdgesAdded); }

// Up to TrialsPerChange candidates, spread evenly, none changed before.
std::vector<Cell> Sample(const std::vector<Cell>& candidates, const std::vector<Cell>& changed) {
    std::vector<Cell> fresh;
    for (const Cell& c : candidates)
        if (std::find(changed.begin(), changed.end(), c) == changed.end()) fresh.push_back(c);
    if (fresh.size() <= TrialsPerChange) return fresh;
    std::vector<Cell> picked;
    for (size_t i = 0; i < TrialsPerChange; ++i) picked.push_back(fresh[i * fresh.size() / TrialsPerChange]);
    return picked;
}

std::string WhyFails(const SolveResult& r) {
    switch (r.Outcome) {
        case solver::Verdict::Several: return "still has several solutions";
        case solver::Verdict::UniqueBySearch: return "still needs a guess";
        case solver::Verdict::Undecided: return "stays undecided within the solver's budget";
        default: return "has no solution";
    }
}

std::string AfterChanges(size_t changes) {
    return " after " + std::to_string(changes) + (changes == 1 ? " changed cell" : " changed cells");
}

}  // namespace

std::vector<Cell> CellsToChange(const SolveResult& r) {
    std::vector<Cell> cells;
    const solver::Grid& g = r.Settled;
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x)
            if (!g.Known(x, y)) cells.push_back({x, y});
    return cells;
}

RepairResult RepairStage(Canvas& image, const RepairLimits& limits) {
    RepairResult out;
    const int background = Background(image);
    Planes planes;
    for (int p = 0; p < puzzle::PlaneCount; ++p) planes.Settled[p] = SolvePlaneOf(image, p, limits, false);
    std::vector<Cell> changed;
    Progress progress;
    for (int failing = planes.FirstFailing(); failing >= 0; failing = planes.FirstFailing()) {
        const std::vector<Cell> candidates = Sample(CellsToChange(planes.Settled[failing]), changed);
        const int open = OpenCells(planes.Settled[failing], image);
        if (progress.Stalled(failing, open, limits.GiveUpAbove)) {
            out.FailedPlane = failing;
            out.Why = "has " + std::to_string(open) + " cells open" + AfterChanges(out.Changes.size()) +
                      ", too many to mend";
            return out;
        }
        if (static_cast<int>(out.Changes.size()) >= limits.MaxChanges || candidates.empty()) {
            // Only here does the search run, to say why the plane fails.
            out.FailedPlane = failing;
            if (limits.Explain)
                out.Why = WhyFails(SolvePlaneOf(image, failing, limits, true)) +
                          (candidates.empty() ? " and has no cell left to change" : "") + AfterChanges(out.Changes.size());
            return out;
        }
        std::optional<Trial> best;
        for (const Cell& at : candidates) {
            Trial t = Try(image, planes, at, failing, background, limits);
            if (!best || Better(t, *best)) best = std::move(t);
        }
        image.Put(best->Change.At.X, best->Change.At.Y, best->Change.New);
        for (int p = 0; p < puzzle::PlaneCount; ++p)
            if (best->Resettled[p]) planes.Settled[p] = std::move(*best->Resettled[p]);
        changed.push_back(best->Change.At);
        out.Changes.push_back(best->Change);
    }
    out.Settled.assign(std::make_move_iterator(planes.Settled.begin()), std::make_move_iterator(planes.Settled.end()));
    return out;
}

}  // namespace qor::stagekit
