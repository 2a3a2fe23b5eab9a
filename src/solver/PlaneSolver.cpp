#include "solver/PlaneSolver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <ctime>
#include <cstddef>
#include <memory>
#include <utility>

#include "solver/Random.h"

namespace qor::solver {

Grid::Grid(int width, int height) : width_(width), height_(height) {
    const int w = std::clamp(width, 0, MaxPlaneSide), h = std::clamp(height, 0, MaxPlaneSide);
    std::fill_n(rows_, h, Bits{0, 0});
    std::fill_n(cols_, w, Bits{0, 0});
}

void Grid::CopyFrom(const Grid& o) {
    width_ = o.width_;
    height_ = o.height_;
    known_ = o.known_;
    std::copy_n(o.rows_, std::clamp(height_, 0, MaxPlaneSide), rows_);
    std::copy_n(o.cols_, std::clamp(width_, 0, MaxPlaneSide), cols_);
}

void Grid::Set(int x, int y, bool filled) {
    if (Known(x, y)) return;
    const LineBits bx = LineBits{1} << x, by = LineBits{1} << y;
    (filled ? rows_[y].Filled : rows_[y].Empty) |= bx;
    (filled ? cols_[x].Filled : cols_[x].Empty) |= by;
    ++known_;
}

bool Grid::operator==(const Grid& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    for (int y = 0; y < height_; ++y)
        if (rows_[y].Filled != o.rows_[y].Filled || rows_[y].Empty != o.rows_[y].Empty) return false;
    return true;
}

namespace {

// Results of the line solver by line and known cells: probing meets the same
// line states again and again.  Direct-mapped: a clash overwrites.
//
// The table starts small and grows as it fills, up to its full size: most
// planes that need a search are done after a few dozen probes, and a full
// table cleared for them cost more than their whole search (its 2.6 MB
// are 640 fresh pages of memory for a new process).  A long search reaches
// the full size within its first few thousand line solves.
class LineCache {
public:
    LineCache() : slots_(FirstSize) {}

    bool Find(int line, const LineCells& in, LineCells& out, bool& ok) const {
        const Slot& s = slots_[Index(line, in)];
        if (s.Line != line || !(s.In == in)) return false;
        out = s.Out;
        ok = s.Ok;
        return true;
    }
    void Store(int line, const LineCells& in, const LineCells& out, bool ok) {
        if (++stores_ > slots_.size() / 2 && slots_.size() < FullSize) Grow();
        slots_[Index(line, in)] = Slot{line, ok, in, out};
    }

private:
    static constexpr std::size_t FirstSize = std::size_t{1} << 10;
    static constexpr std::size_t FullSize = std::size_t{1} << 16;
    struct Slot {
        int Line = -1;
        bool Ok = false;
        LineCells In, Out;
    };
    std::size_t Index(int line, const LineCells& c) const {
        std::uint64_t h = c.Filled * 0x9E3779B97F4A7C15ULL ^ (c.Empty + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
        h ^= static_cast<std::uint64_t>(line) * 0x165667B19E3779F9ULL;
        return (h ^ (h >> 29)) & (slots_.size() - 1);
    }
    // Four times the size, keeping what the table holds.
    void Grow() {
        std::vector<Slot> old(slots_.size() * 4);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.Line >= 0) slots_[Index(s.Line, s.In)] = s;
        stores_ = 0;
    }
    std::vector<Slot> slots_;
    std::size_t stores_ = 0;
};

// The work list of line logic: rows are lines 0..H-1, columns H..H+W-1.
// Each line is queued at most once; a line whose crossing cell changes is
// queued again.
class Propagator {
public:
    Propagator(const PlaneClues& clues, Grid& grid, SolveStats* stats, LineCache* cache = nullptr)
        : clues_(clues), grid_(grid), stats_(stats), cache_(cache) {
        // Every probe makes a propagator: only the plane's lines are cleared.
        std::fill_n(queued_, std::clamp(clues_.Height + clues_.Width, 0, QueueSize), false);
    }

    void QueueAll() {
        for (int i = 0; i < clues_.Height + clues_.Width; ++i) Push(i);
    }
    void QueueCell(int x, int y) {
        Push(y);
        Push(clues_.Height + x);
    }

    bool Run() {
        while (count_ > 0) {
            const int line = queue_[head_];
            head_ = (head_ + 1) % QueueSize;
            --count_;
            queued_[line] = false;
            if (!SolveOne(line)) return false;
        }
        return true;
    }

private:
    static constexpr int QueueSize = 2 * MaxPlaneSide;

    void Push(int line) {
        if (queued_[line]) return;
        queued_[line] = true;
        queue_[(head_ + count_) % QueueSize] = line;
        ++count_;
    }

    bool SolveOne(int line) {
        if (stats_) ++stats_->LineSolves;
        const bool isRow = line < clues_.Height;
        const int index = isRow ? line : line - clues_.Height;
        LineCells cells = isRow ? grid_.Row(index) : grid_.Col(index);
        const LineCells before = cells;
        bool ok = false;
        if (!cache_ || !cache_->Find(line, before, cells, ok)) {
            ok = SolveLine(isRow ? clues_.Rows[index] : clues_.Cols[index], isRow ? clues_.Width : clues_.Height,
                           cells);
            if (cache_) cache_->Store(line, before, cells, ok);
        }
        if (!ok) return false;
        for (LineBits fresh = (cells.Filled & ~before.Filled) | (cells.Empty & ~before.Empty); fresh;
             fresh &= fresh - 1) {
            const int i = std::countr_zero(fresh);
            const bool filled = (cells.Filled >> i) & 1;
            if (isRow) {
                grid_.Set(i, index, filled);
                Push(clues_.Height + i);
            } else {
                grid_.Set(index, i, filled);
                Push(i);
            }
        }
        return true;
    }

    const PlaneClues& clues_;
    Grid& grid_;
    SolveStats* stats_;
    LineCache* cache_;
    int queue_[QueueSize];     // written before it is read
    bool queued_[QueueSize];   // of the plane's lines only
    int head_ = 0;
    int count_ = 0;
};

bool PropagateCell(const PlaneClues& clues, Grid& grid, int x, int y, bool filled, SolveStats& stats,
                   LineCache& cache) {
    grid.Set(x, y, filled);
    Propagator p(clues, grid, &stats, &cache);
    p.QueueCell(x, y);
    return p.Run();
}

// Depth-first search for up to two solutions.  At every node unknown cells
// are probed both ways: a value that leads line logic into a contradiction is
// ruled out, and cells both probes agree on are known.  When probing learns
// nothing more, the node branches on a cell chosen by the run's guess rule.
//
// A run goes under a node budget; when it is spent the search starts again
// from the root with twice the budget and a shuffled branch order, keeping
// the solutions found so far.  Only a run that ends within its budget proves
// that there are no more.  Proving runs alternate with dive runs (see
// SearchTuning): a hard unique plane is decided by a proving run, while the
// dives find the solutions of a plane with many, where a proving run can
// spend long in a subtree that has none.
class Search {
public:
    using Clock = std::chrono::steady_clock;

    Search(const PlaneClues& clues, SolveStats& stats, const SolveLimits& limits, Clock::time_point deadline)
        : clues_(clues),
          stats_(stats),
          tuning_(limits.Tuning),
          timed_(limits.Seconds > 0 && !limits.CpuSeconds),
          deadline_(deadline),
          cpuDeadline_(limits.Seconds > 0 && limits.CpuSeconds
                           ? std::clock() + static_cast<std::clock_t>(limits.Seconds * CLOCKS_PER_SEC)
                           : std::clock_t{-1}),
          maxProbes_(limits.MaxProbes),
          branching_(limits.Branching) {}

    // Returns false when the time ran out before the answer was sure.
    bool Run(const Grid& root) {
        const GuessRule proving = tuning_.DiveUntilFirstSolution && !tuning_.AlternateDives
                                      ? GuessRule::DiveUntilFirstSolution
                                      : GuessRule::SmallTree;
        long budget = tuning_.Restarts ? tuning_.FirstNodeBudget : -1;
        settled_ = root;
        for (;;) {
            if (RunFromRoot(root, proving, budget)) return true;
            if (outOfTime_) return false;
            if (tuning_.AlternateDives) {
                ++stats_.Restarts;
                if (RunFromRoot(root, GuessRule::Dive, std::max(1L, budget * tuning_.DivePercent / 100))) return true;
                if (outOfTime_) return false;
            }
            ++stats_.Restarts;
            shuffle_ = true;
            budget *= 2;
        }
    }

    std::vector<Grid> TakeSolutions() { return std::move(solutions_); }
    const Grid& Settled() const { return settled_; }

private:
    // Which cell a node guesses.  Looking for a solution, the one whose
    // better side fixes the most dives fastest; proving that there is no
    // other, the one whose both sides fix much keeps the tree small.
    enum class GuessRule { SmallTree, Dive, DiveUntilFirstSolution };

    // True when the run decided the plane: it ended within its budget, or
    // the second solution is found.
    bool RunFromRoot(const Grid& root, GuessRule rule, long budget) {
        rule_ = rule;
        // A proving run that starts with a solution known has only the proof
        // left to do: it goes unbudgeted, as when it finds one itself.
        towardSolution_ = tuning_.TowardKnownSolution && rule != GuessRule::Dive && !solutions_.empty();
        nodesLeft_ = towardSolution_ ? -1 : budget;
        spent_ = false;
        Node(root, nullptr);
        return !outOfTime_ && (!spent_ || solutions_.size() >= 2);
    }

    // The grids live on the heap: the search may go as deep as there are
    // cells, and a grid is a few kilobytes.
    void Node(const Grid& start, const Grid* parent) {
        if (solutions_.size() >= 2 || spent_) return;
        if (nodesLeft_ == 0 || TimeIsUp()) {
            spent_ = true;
            return;
        }
        if (nodesLeft_ > 0) --nodesLeft_;
        ++stats_.Nodes;
        auto grid = std::make_unique<Grid>(start);
        auto first = std::make_unique<Grid>(), second = std::make_unique<Grid>();
        const bool consistent = ProbeAll(*grid, *first, *second, parent);
        if (!parent && !settledKept_) {
            settled_ = *grid;
            settledKept_ = true;
        }
        if (!consistent || spent_) return;
        if (grid->Complete()) {
            AddSolution(*grid);
            return;
        }
        if (!branching_) {
            outOfTime_ = spent_ = true;
            return;
        }
        ++stats_.Branches;
        if (towardSolution_) {
            // Straight to the solution found, then back up from it: the
            // cells nearest to it are tried the other way first.
            if (!Agrees(*first, solutions_.front())) std::swap(first, second);
        } else {
            if (tuning_.MoreKnownSideFirst && second->KnownCount() > first->KnownCount()) std::swap(first, second);
            if (shuffle_ && random_.Below(4) == 0) std::swap(first, second);
        }
        Node(*first, grid.get());
        first.reset();
        Node(*second, grid.get());
    }

    // Restarts help to find a solution; once one is found, what is left is
    // the proof that there is no other, so a proving run goes on unbudgeted.
    void AddSolution(const Grid& g) {
        if (rule_ != GuessRule::Dive) nodesLeft_ = -1;
        for (const Grid& s : solutions_)
            if (s == g) return;
        solutions_.push_back(g);
    }

    bool TimeIsUp() {
        const bool up = (maxProbes_ > 0 && stats_.Probes > maxProbes_) || (timed_ && Clock::now() >= deadline_) ||
                        CpuTimeIsUp();
        if (!up) return false;
        outOfTime_ = true;
        return true;
    }

    // The CPU clock is a system call: read at every 64th look only.
    bool CpuTimeIsUp() {
        if (cpuDeadline_ < 0 || ++cpuLooks_ % 64 != 0) return false;
        return std::clock() >= cpuDeadline_;
    }

    // The lines on which `a` and `b` differ: bit y of rows, bit x of cols.
    struct LineSet {
        LineBits Rows = 0, Cols = 0;
        bool Has(int x, int y) const { return ((Rows >> y) | (Cols >> x)) & 1; }
    };
    static LineSet Changed(const Grid& a, const Grid& b) {
        LineSet c;
        for (int y = 0; y < a.Height(); ++y)
            if (!(a.Row(y) == b.Row(y))) c.Rows |= LineBits{1} << y;
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.Col(x) == b.Col(x))) c.Cols |= LineBits{1} << x;
        return c;
    }

    // Probes until a pass changes nothing.  Returns false on a
    // contradiction; otherwise `bestFilled` and `bestEmpty` are the two
    // probes of the branching cell (unless the grid is complete).  With a
    // parent, a pass covers only the lines changed since the parent (then
    // since the previous pass); a pass with nothing to probe there becomes
    // a full one.
    //
    // A probe that succeeds sets many other cells; probing any of those to
    // the same value on the same grid cannot fail.  A cell whose two values
    // are both covered that way since the last deduction is not probed:
    // measured on 45 x 40 planes this cuts the probes by up to four fifths.
    bool ProbeAll(Grid& grid, Grid& bestFilled, Grid& bestEmpty, const Grid* parent) {
        const bool around = parent && tuning_.ProbeAroundChanges;
        LineSet lines = around ? Changed(*parent, grid) : LineSet{~LineBits{0}, ~LineBits{0}};
        for (;;) {
            const Grid passStart = around ? grid : Grid();
            bool changed = false;
            long bestScore = -1;
            SafeValues safe;
            for (int y = 0; y < clues_.Height; ++y) {
                for (int x = 0; x < clues_.Width; ++x) {
                    if (grid.Known(x, y) || safe.Both(x, y) || !lines.Has(x, y)) continue;
                    if ((stats_.Probes & 127) == 0 && TimeIsUp()) {
                        spent_ = true;
                        return false;
                    }
                    Grid a = grid, b = grid;
                    stats_.Probes += 2;
                    const bool okA = PropagateCell(clues_, a, x, y, true, stats_, cache_);
                    const bool okB = PropagateCell(clues_, b, x, y, false, stats_, cache_);
                    if (!okA && !okB) return false;
                    if (!okA || !okB) {
                        grid = okA ? a : b;
                        changed = true;
                        safe = SafeValues();
                        continue;
                    }
                    if (Intersect(grid, a, b)) {
                        changed = true;
                        safe = SafeValues();
                        Propagator p(clues_, grid, &stats_, &cache_);
                        p.QueueAll();
                        if (!p.Run()) return false;
                        continue;
                    }
                    safe.Add(a);
                    safe.Add(b);
                    long score = Dives() ? std::max(a.KnownCount(), b.KnownCount())
                                         : std::min(a.KnownCount(), b.KnownCount());
                    if (shuffle_) score = score * 8 + random_.Below(16);
                    if (!changed && score > bestScore) {
                        bestScore = score;
                        bestFilled = std::move(a);
                        bestEmpty = std::move(b);
                    }
                }
            }
            if (changed) {
                if (around) lines = Changed(passStart, grid);
                continue;
            }
            if (bestScore >= 0 || grid.Complete() || lines.Rows == ~LineBits{0}) return true;
            lines = LineSet{~LineBits{0}, ~LineBits{0}};
        }
    }

    // Whether `g` holds no cell against the solution `s`.
    static bool Agrees(const Grid& g, const Grid& s) {
        for (int y = 0; y < g.Height(); ++y)
            if ((g.Row(y).Filled & s.Row(y).Empty) | (g.Row(y).Empty & s.Row(y).Filled)) return false;
        return true;
    }

    bool Dives() const {
        return rule_ == GuessRule::Dive || (rule_ == GuessRule::DiveUntilFirstSolution && solutions_.empty());
    }

    struct SafeValues {
        std::array<LineBits, MaxPlaneSide> Filled{}, Empty{};
        bool Both(int x, int y) const { return (Filled[y] >> x) & (Empty[y] >> x) & 1; }
        void Add(const Grid& g) {
            for (int y = 0; y < g.Height(); ++y) {
                Filled[y] |= g.Row(y).Filled;
                Empty[y] |= g.Row(y).Empty;
            }
        }
    };

    // Adds to `grid` the cells that `a` and `b` both know with the same value.
    static bool Intersect(Grid& grid, const Grid& a, const Grid& b) {
        bool changed = false;
        for (int y = 0; y < grid.Height(); ++y) {
            const LineBits known = grid.Row(y).Filled | grid.Row(y).Empty;
            const LineBits filled = a.Row(y).Filled & b.Row(y).Filled & ~known;
            const LineBits empty = a.Row(y).Empty & b.Row(y).Empty & ~known;
            for (LineBits f = filled | empty; f; f &= f - 1) {
                const int x = std::countr_zero(f);
                grid.Set(x, y, (filled >> x) & 1);
                changed = true;
            }
        }
        return changed;
    }

    const PlaneClues& clues_;
    SolveStats& stats_;
    const SearchTuning tuning_;
    const bool timed_;
    const Clock::time_point deadline_;
    const std::clock_t cpuDeadline_;   // -1: none
    long cpuLooks_ = 0;
    const long maxProbes_;
    const bool branching_;
    LineCache cache_;
    Random random_{0x51A7E5EEDULL};
    std::vector<Grid> solutions_;
    Grid settled_;
    bool settledKept_ = false;   // settled_ is the first root's probed grid
    GuessRule rule_ = GuessRule::SmallTree;
    bool towardSolution_ = false;
    long nodesLeft_ = -1;   // -1: no budget
    bool spent_ = false;    // the budget or the time ran out in this run
    bool outOfTime_ = false;
    bool shuffle_ = false;
};

bool CluesFit(const PlaneClues& c) {
    return c.Width >= 0 && c.Height >= 0 && c.Width <= MaxPlaneSide && c.Height <= MaxPlaneSide &&
           static_cast<int>(c.Rows.size()) == c.Height && static_cast<int>(c.Cols.size()) == c.Width;
}

}  // namespace

bool Propagate(const PlaneClues& clues, Grid& grid, SolveStats* stats) {
    Propagator p(clues, grid, stats);
    p.QueueAll();
    return p.Run();
}

SolveResult SolvePlane(const PlaneClues& clues, const SolveLimits& limits) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(limits.Seconds));
    SolveResult r;
    if (!CluesFit(clues)) return r;
    Grid grid(clues.Width, clues.Height);
    if (!Propagate(clues, grid, &r.Stats)) return r;
    if (grid.Complete()) {
        r.Outcome = Verdict::UniqueByLineLogic;
        r.Solutions.push_back(grid);
        r.Settled = grid;
        return r;
    }
    Search search(clues, r.Stats, limits, deadline);
    const bool decided = search.Run(grid);
    r.Solutions = search.TakeSolutions();
    r.Settled = search.Settled();
    r.Outcome = !decided && r.Solutions.size() < 2 ? Verdict::Undecided
              : r.Solutions.empty()                ? Verdict::None
              : r.Solutions.size() == 1 ? Verdict::UniqueBySearch
                                        : Verdict::Several;
    return r;
}

bool NeedsGuess(const SolveResult& r) { return r.Outcome == Verdict::UniqueBySearch && r.Stats.Branches > 0; }

bool SolvableWithoutGuess(const SolveResult& r) {
    return r.Outcome == Verdict::UniqueByLineLogic || (r.Outcome == Verdict::UniqueBySearch && !NeedsGuess(r));
}

PlaneClues CluesOfPicture(const std::vector<std::vector<int>>& cells) {
    const int height = static_cast<int>(cells.size());
    return CluesOfPlane(height ? static_cast<int>(cells[0].size()) : 0, height, [&](int x, int y) { return cells[y][x]; });
}

}  // namespace qor::solver
