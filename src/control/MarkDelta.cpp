/*
 * Records where the marks of a state differ from an earlier image and swaps the differing values
 * in and out. Between scans the places in rising order and stores them as a list or a bitmap;
 * ForEachPlace later visits them in that same order, so value i always belongs to the i-th place.
 * After Between the places stay fixed, and only the values change with each SwapWith.
 */
#include "control/MarkDelta.h"

#include <limits>

namespace qor::control {
namespace {

constexpr int CellPlaces = puzzle::MaxCols * puzzle::MaxRows;                 // 1800
constexpr int RowMarkPlaces = puzzle::MaxRowClueSlots * puzzle::MaxRows;      // 1000
// Ties the three arrays to the size of the whole plane: a change to one of them stops the build
// here instead of making MarkIn reach the wrong mark.
static_assert(MarksPerPlane == CellPlaces + RowMarkPlaces + puzzle::MaxCols * puzzle::MaxColClueSlots);
static_assert(MarkPlaces <= std::numeric_limits<std::uint16_t>::max() + 1, "a place fits in 16 bits");

bool FitsByte(std::int32_t v) {
    return v >= std::numeric_limits<std::int8_t>::min() && v <= std::numeric_limits<std::int8_t>::max();
}

MarkKinds KindOf(int place) {
    // Place 5600 is 1900 within its plane: past the 1800 cells and below 2800, so a row clue mark.
    const int within = place % MarksPerPlane;
    MarkKinds kind;
    if (within < CellPlaces) kind.Cells = true;
    else if (within < CellPlaces + RowMarkPlaces) kind.RowClueMarks = true;
    else kind.ColClueMarks = true;
    return kind;
}

template <class T> std::size_t HeapBytes(const std::vector<T>& v) { return v.capacity() * sizeof(T); }

// The mark at a place, of a state or of a const state.
template <class State> auto& MarkIn(State& s, int place) {
    // Returns a reference, so SwapWith can write through it. Place 5600 lies in plane 1 and
    // becomes index 100 of the row clue marks once the 1800 cells are taken off.
    auto& plane = s.Answer[place / MarksPerPlane];
    int within = place % MarksPerPlane;
    if (within < CellPlaces) return plane.Cells[within / puzzle::MaxRows][within % puzzle::MaxRows];
    within -= CellPlaces;
    if (within < RowMarkPlaces) return plane.RowClueMarks[within / puzzle::MaxRows][within % puzzle::MaxRows];
    within -= RowMarkPlaces;
    return plane.ColClueMarks[within / puzzle::MaxColClueSlots][within % puzzle::MaxColClueSlots];
}

}  // namespace

void CopyMarks(const puzzle::PuzzleState& s, MarkImage& image) {
    for (int place = 0; place < MarkPlaces; ++place) image[place] = MarkIn(s, place);
}

MarkDelta MarkDelta::Between(const MarkImage& before, const puzzle::PuzzleState& after) {
    std::vector<std::uint16_t> places;
    std::vector<std::int32_t> values;
    for (int place = 0; place < MarkPlaces; ++place) {
        if (before[place] == MarkIn(after, place)) continue;
        places.push_back(static_cast<std::uint16_t>(place));
        values.push_back(before[place]);
    }
    MarkDelta delta;
    delta.count_ = places.size();
    if (places.empty()) return delta;
    for (const int place : places) {
        const MarkKinds kind = KindOf(place);
        delta.kinds_.Cells |= kind.Cells;
        delta.kinds_.RowClueMarks |= kind.RowClueMarks;
        delta.kinds_.ColClueMarks |= kind.ColClueMarks;
    }
    // A list takes 2 bytes a place, a bitmap one bit for every place of the span.
    const std::size_t span = places.back() - places.front() + 1u;
    // 100 places over a span of 1500 take 188 bytes as a bitmap against 200 as a list, so the
    // bitmap wins; 90 places take 180 as a list and stay one. A tie keeps the list.
    if ((span + 7) / 8 < places.size() * sizeof(std::uint16_t)) {
        delta.first_ = places.front();
        delta.bitmap_.assign((span + 7) / 8, 0);
        for (const int place : places) {
            const int bit = place - delta.first_;
            delta.bitmap_[bit / 8] = static_cast<std::uint8_t>(delta.bitmap_[bit / 8] | (1u << (bit % 8)));
        }
    } else {
        delta.list_ = std::move(places);
        delta.list_.shrink_to_fit();
    }
    delta.KeepValues(values);
    return delta;
}

template <class Visit> void MarkDelta::ForEachPlace(Visit visit) const {
    // An empty bitmap means the list is in use; an empty delta has neither and visits nothing.
    if (bitmap_.empty()) {
        for (std::size_t i = 0; i < list_.size(); ++i) visit(i, list_[i]);
        return;
    }
    std::size_t i = 0;
    for (std::size_t bit = 0; bit < bitmap_.size() * 8; ++bit)
        if (bitmap_[bit / 8] & (1u << (bit % 8))) visit(i++, static_cast<int>(first_ + bit));
}

void MarkDelta::SwapWith(puzzle::PuzzleState& s) {
    // The marks' values are gathered apart, because ValueAt still reads the held ones until the
    // last place is visited.
    std::vector<std::int32_t> values(count_);
    ForEachPlace([&](std::size_t i, int place) {
        std::int32_t& mark = MarkIn(s, place);
        values[i] = mark;
        mark = ValueAt(i);
    });
    KeepValues(values);
}

void MarkDelta::KeepValues(const std::vector<std::int32_t>& values) {
    narrow_.clear();
    wide_.clear();
    bool allFit = true;
    // One width serves all values, so a single 300 makes the whole set wide. ValueAt chooses by
    // whether wide_ is empty, so just one of the two vectors may be filled.
    for (const std::int32_t v : values) allFit = allFit && FitsByte(v);
    if (allFit) {
        narrow_.assign(values.begin(), values.end());
        // Clearing keeps the capacity, which Bytes would still count after a swap changes the
        // width.
        wide_.shrink_to_fit();
    } else {
        wide_ = values;
        narrow_.shrink_to_fit();
    }
}

std::size_t MarkDelta::Bytes() const {
    return sizeof(*this) + HeapBytes(list_) + HeapBytes(bitmap_) + HeapBytes(narrow_) + HeapBytes(wide_);
}

}  // namespace qor::control
