// What one undoable step changed in the player's marks, and nothing more.
//
// The marks of the three planes are seen as one row of 3 x 3700 places, in
// the order the answer file stores them: per plane its cells, then its row
// clue marks, then its column clue marks.  A delta holds the places whose
// value differs between the marks before and after the step, each with the
// value the marks do not hold now.  Taking the step back, or doing it again,
// swaps those values with the marks' own, so one record serves both ways and
// is exact for any value, also one read from a damaged answer file.
//
// Kept small: the places as a list of 16-bit numbers or, when that is
// smaller, as a bitmap over the span they cover (a give up over all three
// planes); the values as single bytes unless one of them does not fit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/PuzzleState.h"

namespace qor::control {

constexpr int MarksPerPlane = static_cast<int>(sizeof(puzzle::PlaneAnswer) / sizeof(std::int32_t));   // 3700
constexpr int MarkPlaces = puzzle::PlaneCount * MarksPerPlane;                                       // 11100

// A copy of all three planes' marks, place by place.
using MarkImage = std::array<std::int32_t, MarkPlaces>;
void CopyMarks(const puzzle::PuzzleState& state, MarkImage& image);

// Which kinds of mark a delta touches, in any plane.
struct MarkKinds {
    bool Cells = false;
    bool RowClueMarks = false;
    bool ColClueMarks = false;
    bool operator==(const MarkKinds&) const = default;
};

class MarkDelta {
public:
    // The places where `after` differs from `before`, holding `before`'s values.
    static MarkDelta Between(const MarkImage& before, const puzzle::PuzzleState& after);

    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    MarkKinds Kinds() const { return kinds_; }

    // Swaps the held values with the marks at their places: the marks go one
    // step back (or forward again), and the delta then holds the other side.
    void SwapWith(puzzle::PuzzleState& state);

    // Heap and object bytes this delta takes.
    std::size_t Bytes() const;

private:
    template <class Visit> void ForEachPlace(Visit visit) const;
    std::int32_t ValueAt(std::size_t i) const { return wide_.empty() ? narrow_[i] : wide_[i]; }
    void KeepValues(const std::vector<std::int32_t>& values);

    std::size_t count_ = 0;
    std::uint16_t first_ = 0;                 // the bitmap's first place
    std::vector<std::uint16_t> list_;         // the places, when sparse
    std::vector<std::uint8_t> bitmap_;        // bit i: place first_ + i, when dense
    std::vector<std::int8_t> narrow_;         // the values, in place order, when all fit
    std::vector<std::int32_t> wide_;          // otherwise
    MarkKinds kinds_;
};

}  // namespace qor::control
