#include "LineSolver.h"

#include <bit>
#include <cstddef>

namespace qor::solver {
namespace {

constexpr int MaxRuns = MaxLineLength / 2 + 1;

// Dynamic programming over the runs.  Prefix[i][j]: runs 0..i-1 fit into
// cells [0, j) with every other cell there able to be empty.  Suffix[i][j]:
// runs i..k-1 fit into cells [j, n) likewise.  A run can stand at [s, e)
// when its cells can be filled, the cells next to it can be empty, and the
// runs before and after it fit into what is left on either side.
class LineDp {
public:
    LineDp(const Runs& runs, int n, const LineCells& c) : runs_(runs), k_(static_cast<int>(runs.size())), n_(n) {
        for (int j = 0; j < n; ++j) {
            filled_[j] = (c.Filled >> j) & 1;
            emptyBefore_[j + 1] = emptyBefore_[j] + ((c.Empty >> j) & 1);
            filledBefore_[j + 1] = filledBefore_[j] + filled_[j];
        }
    }

    bool Solve(LineCells& c) {
        FillPrefix();
        if (!prefix_[k_][n_]) return false;
        FillSuffix();
        LineBits canFill = PlacementCover();
        LineBits canEmpty = EmptyCover();
        const LineBits all = LineMask(n_);
        c.Filled |= all & ~canEmpty;
        c.Empty |= all & ~canFill;
        return true;
    }

private:
    bool NoEmptyIn(int s, int e) const { return emptyBefore_[e] == emptyBefore_[s]; }
    bool NoFilledIn(int s, int e) const { return filledBefore_[e] == filledBefore_[s]; }

    // Run i (0-based) may end at e, with the runs before it in [0, s - 1).
    bool FitsLeft(int i, int s) const {
        if (i == 0) return prefix_[0][s];
        return s >= 1 && !filled_[s - 1] && prefix_[i][s - 1];
    }
    bool FitsRight(int i, int e) const {
        if (i == k_ - 1) return suffix_[k_][e];
        return e < n_ && !filled_[e] && suffix_[i + 1][e + 1];
    }

    void FillPrefix() {
        for (int j = 0; j <= n_; ++j) prefix_[0][j] = NoFilledIn(0, j);
        for (int i = 1; i <= k_; ++i) {
            const int len = runs_[i - 1];
            for (int j = 0; j <= n_; ++j) {
                bool v = j > 0 && !filled_[j - 1] && prefix_[i][j - 1];
                const int s = j - len;
                if (!v && s >= 0 && NoEmptyIn(s, j)) v = FitsLeft(i - 1, s);
                prefix_[i][j] = v;
            }
        }
    }

    void FillSuffix() {
        for (int j = 0; j <= n_; ++j) suffix_[k_][j] = NoFilledIn(j, n_);
        for (int i = k_ - 1; i >= 0; --i) {
            const int len = runs_[i];
            for (int j = n_; j >= 0; --j) {
                bool v = j < n_ && !filled_[j] && suffix_[i][j + 1];
                const int e = j + len;
                if (!v && e <= n_ && NoEmptyIn(j, e)) v = FitsRight(i, e);
                suffix_[i][j] = v;
            }
        }
    }

    // Cells some valid placement of some run covers.
    LineBits PlacementCover() const {
        LineBits cover = 0;
        for (int i = 0; i < k_; ++i) {
            const int len = runs_[i];
            const LineBits runMask = LineMask(len);
            for (int s = 0; s + len <= n_; ++s)
                if (NoEmptyIn(s, s + len) && FitsLeft(i, s) && FitsRight(i, s + len)) cover |= runMask << s;
        }
        return cover;
    }

    // Cells that some valid placement leaves empty: cell j is empty between
    // runs i - 1 and i.
    LineBits EmptyCover() const {
        LineBits cover = 0;
        for (int j = 0; j < n_; ++j) {
            if (filled_[j]) continue;
            for (int i = 0; i <= k_; ++i) {
                if (prefix_[i][j] && suffix_[i][j + 1]) {
                    cover |= LineBits{1} << j;
                    break;
                }
            }
        }
        return cover;
    }

    const Runs& runs_;
    const int k_;
    const int n_;
    bool filled_[MaxLineLength] = {};
    int emptyBefore_[MaxLineLength + 1] = {};
    int filledBefore_[MaxLineLength + 1] = {};
    bool prefix_[MaxRuns + 1][MaxLineLength + 1];
    bool suffix_[MaxRuns + 1][MaxLineLength + 1];
};

}  // namespace

bool SolveLine(const Runs& runs, int length, LineCells& cells) {
    if (length < 0 || length > MaxLineLength || runs.size() > static_cast<std::size_t>(MaxRuns)) return false;
    for (int len : runs)
        if (len <= 0) return false;
    LineCells work = cells;
    if (!LineDp(runs, length, work).Solve(work)) return false;
    cells = work;
    return true;
}

}  // namespace qor::solver
