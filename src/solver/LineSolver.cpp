#include "solver/LineSolver.h"

#include <cstddef>

namespace qor::solver {
namespace {

// The line is worked on as bit masks.  Cells are bits 0..n-1; "positions"
// (the boundaries before cell j, 0..n) are bits 0..n, which is why a line
// holds at most 63 cells.
//
// Prefix[i] has bit j when runs 0..i-1 fit into cells [0, j) with every cell
// there that no run covers able to be empty.  Suffix[i] has bit j when runs
// i..k-1 fit into cells [j, n) likewise; it is the prefix of the reversed
// line.  A run can start at s when its cells can all be filled, the cell
// before it can be empty and the runs before fit in front of that, and the
// same on its right.  Every step is a handful of word operations, so a line
// costs O(runs x log n).

constexpr int MaxRuns = (MaxLineLength + 1) / 2;

LineBits Reverse(LineBits x) {
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
    x = ((x >> 8) & 0x00FF00FF00FF00FFULL) | ((x & 0x00FF00FF00FF00FFULL) << 8);
    x = ((x >> 16) & 0x0000FFFF0000FFFFULL) | ((x & 0x0000FFFF0000FFFFULL) << 16);
    return (x >> 32) | (x << 32);
}

// Bits 0..width-1 of x, mirrored: bit t becomes bit width-1-t.
LineBits Mirror(LineBits x, int width) { return Reverse(x) >> (64 - width); }

// Positions reachable from `from` by stepping over cells that are not
// filled: position j leads to j + 1 when cell j is not filled.
LineBits Reach(LineBits from, LineBits filled) {
    LineBits pass = ~filled << 1;
    for (int step = 1; step < 64; step *= 2) {
        from |= pass & (from << step);
        pass &= pass << step;
    }
    return from;
}

// Bit s when bits s..s+len-1 of `ok` are all set.
LineBits Window(LineBits ok, int len) {
    int have = 1;
    while (have * 2 <= len) {
        ok &= ok >> have;
        have *= 2;
    }
    return len > have ? ok & (ok >> (len - have)) : ok;
}

// Bits s..s+len-1 for every bit s of `starts`.
LineBits Smear(LineBits starts, int len) {
    int have = 1;
    while (have * 2 <= len) {
        starts |= starts << have;
        have *= 2;
    }
    return len > have ? starts | (starts << (len - have)) : starts;
}

struct Line {
    int n;
    LineBits filled, empty;
    LineBits Positions() const { return LineMask(n + 1); }
    LineBits Cells() const { return LineMask(n); }
};

// Starts allowed for run i given Prefix[i]: the runs before it fit in front
// of the empty cell before it.
LineBits StartsAfter(const LineBits* prefix, int i, const Line& l) {
    return i == 0 ? prefix[0] : (prefix[i] & ~l.filled) << 1;
}

void Prefixes(const int* runs, int k, const Line& l, LineBits* prefix) {
    const LineBits room = ~l.empty & l.Cells();
    prefix[0] = Reach(1, l.filled) & l.Positions();
    for (int i = 0; i < k; ++i) {
        const LineBits ends = (StartsAfter(prefix, i, l) & Window(room, runs[i])) << runs[i];
        prefix[i + 1] = Reach(ends, l.filled) & l.Positions();
    }
}

}  // namespace

bool SolveLine(const Runs& runs, int length, LineCells& cells) {
    const int k = static_cast<int>(runs.size());
    if (length < 0 || length > MaxLineLength || k > MaxRuns) return false;
    if (length == 0) return k == 0;
    int reversed[MaxRuns];
    for (int i = 0; i < k; ++i) {
        if (runs[i] <= 0 || runs[i] > length) return false;
        reversed[k - 1 - i] = runs[i];
    }
    const Line line{length, cells.Filled, cells.Empty};
    LineBits prefix[MaxRuns + 1], rprefix[MaxRuns + 1], suffix[MaxRuns + 1];
    Prefixes(runs.data(), k, line, prefix);
    if (!((prefix[k] >> length) & 1)) return false;
    const Line back{length, Mirror(cells.Filled, length), Mirror(cells.Empty, length)};
    Prefixes(reversed, k, back, rprefix);
    for (int i = 0; i <= k; ++i) suffix[i] = Mirror(rprefix[k - i], length + 1);

    const LineBits room = ~line.empty & line.Cells();
    LineBits canFill = 0, canEmpty = 0;
    for (int i = 0; i <= k; ++i) canEmpty |= prefix[i] & (suffix[i] >> 1);
    for (int i = 0; i < k; ++i) {
        const LineBits endsOk = i == k - 1 ? suffix[k] : (suffix[i + 1] >> 1) & ~line.filled & line.Cells();
        const LineBits starts = StartsAfter(prefix, i, line) & Window(room, runs[i]) & (endsOk >> runs[i]);
        canFill |= Smear(starts, runs[i]);
    }
    canEmpty &= ~line.filled & line.Cells();
    canFill &= line.Cells();
    cells.Filled |= line.Cells() & ~canEmpty;
    cells.Empty |= line.Cells() & ~canFill;
    return true;
}

}  // namespace qor::solver
