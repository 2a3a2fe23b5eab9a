// Which clue numbers the marks settle: lines written as text, "#" filled,
// "x" crossed, "." blank, "?" queried; the numbers settled as a text of
// "s" (settled) and "-" per number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzle/FinishedClues.h"

namespace {

using namespace qor::puzzle;

// Bit k of the result stands for number k, counted from the left or top, so the text lines up with
// the clue list. The last check catches bits set past the end of that list; shifting by its length
// needs fewer than 32 numbers.
std::string Settled(const std::string& line, const std::vector<std::int32_t>& clues) {
    std::vector<std::int32_t> cells;
    for (char c : line) cells.push_back(c == '#' ? cvFilled : c == 'x' ? cvCross : c == '?' ? cvQuery : cvBlank);
    const std::uint32_t bits = FinishedClues(cells.data(), static_cast<int>(cells.size()), clues.data(), static_cast<int>(clues.size()));
    std::string shown;
    for (size_t k = 0; k < clues.size(); ++k) shown += (bits >> k & 1) ? 's' : '-';
    EXPECT_EQ(bits >> clues.size(), 0u) << "bits beyond the numbers";
    return shown;
}

TEST(FinishedClues, Lines) {
    // A number settles when the line's runs equal the whole list, or when a chain of closed,
    // matching runs reaches it from an end. In "#x##.##." the edge and the cross close the 1, but
    // a blank follows the 2, so the chain stops there. In "#x.x#" both ends claim the only number,
    // and nothing is settled.
    const struct {
        const char* name;
        const char* line;
        std::vector<std::int32_t> clues;
        const char* settled;
    } cases[] = {
        {"no numbers", "xxxxx", {}, ""},
        {"nothing marked", ".....", {2, 1}, "--"},
        {"runs match exactly, blanks left", ".###.", {3}, "s"},
        {"runs match exactly, queries between", "#?#..", {1, 1}, "ss"},
        {"closed by the edge and a cross", "##x..", {2, 1}, "s-"},
        {"closed by crosses", "x##x...", {2, 1}, "s-"},
        {"open after the run", "##...", {2, 1}, "--"},
        {"a query does not close", "##?..", {2, 1}, "--"},
        {"undecided before the run", ".x##x..", {2, 1}, "--"},
        {"from the right end", "...x##", {1, 2}, "-s"},
        {"from both ends", "#x...x#", {1, 1, 1}, "s-s"},
        {"a chain from the left", "#x##x...", {1, 2, 1}, "ss-"},
        {"a chain stops at an open run", "#x##.##.", {1, 2, 1}, "s--"},
        {"run too long", "###x..", {2, 1}, "--"},
        {"run too short, a later one closed", "#x.x##", {2, 2}, "-s"},
        {"over-filled: more closed runs than numbers", "##x##", {2}, "-"},
        {"over-filled from the left", "#x#x#", {1, 1}, "--"},
        {"over-filled run", "###", {2}, "-"},
        {"crossed everywhere", "xxxx", {1}, "-"},
        {"both ends claim more than there are", "#x.x#", {1}, "-"},
        {"the whole line, settled", "#x##x#", {1, 2, 1}, "sss"},
    };
    for (const auto& c : cases) EXPECT_EQ(Settled(c.line, c.clues), c.settled) << c.name << ": " << c.line;
}

// The state's rows and columns: numbers in the slots next to the grid, the
// selected plane's marks, nothing in the combined view.
TEST(FinishedClues, ReadsTheSelectedPlane) {
    // With three slots per line, the numbers 2 and 1 sit in slots 1 and 2 and slot 0 stays empty.
    // The result counts numbers, not slots, so the 2 in slot 1 is bit 0.
    auto s = std::make_unique<PuzzleState>();
    s->ColCount = s->ColClueCols = s->RowCount = s->RowClueRows = 5;
    s->RowClueCols = s->ColClueRows = 3;
    s->CurrentPlane = plGreen;
    s->RowClues[1][1][0] = 2;   // row 0: 2 1
    s->RowClues[1][2][0] = 1;
    s->ColClues[1][4][2] = 1;   // column 4: 1
    s->Answer[1].Cells[0][0] = s->Answer[1].Cells[1][0] = cvFilled;
    s->Answer[1].Cells[2][0] = cvCross;
    s->Answer[0].Cells[4][0] = cvFilled;   // red, not the plane shown
    EXPECT_EQ(FinishedRowClues(*s, 0), 0b01u);
    // The red fill lies on the very cell that column 4 needs, so this would not be 0 if the planes
    // were mixed.
    EXPECT_EQ(FinishedColClues(*s, 4), 0u);
    // Row 0 now reads 2 1 and column 4 reads 1, both exact matches, so their remaining blanks no
    // longer matter.
    s->Answer[1].Cells[4][0] = cvFilled;
    EXPECT_EQ(FinishedRowClues(*s, 0), 0b11u);
    EXPECT_EQ(FinishedColClues(*s, 4), 0b1u);
    // The combined view has no single plane to judge, so even the row just settled reports
    // nothing.
    s->CurrentPlane = plCombined;
    EXPECT_EQ(FinishedRowClues(*s, 0), 0u);
}

}  // namespace
