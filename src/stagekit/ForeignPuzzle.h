// A puzzle as another program's file gives it, before it becomes a stage:
// its colours (the background first), its clues in runs of a colour, its
// goal (the solution) where the file has one, and its title, author and
// licence.  The readers of the webpbn XML and .non formats fill it; the
// import (Import.h) makes a stage of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qor::stagekit {

struct PuzzleColour {
    std::string Name;   // as the file names it ("black", "a")
    int R = 0, G = 0, B = 0;
};

struct ColouredRun {
    int Length = 0;
    int Colour = 1;   // index into the puzzle's colours, never the background
    bool operator==(const ColouredRun&) const = default;
};
using ColouredLine = std::vector<ColouredRun>;

struct ForeignPuzzle {
    std::string Title, Author, Licence;   // UTF-8, empty when the file gives none
    std::string Place;                    // "FILE" or "FILE #3", for messages
    int Width = 0, Height = 0;
    std::vector<PuzzleColour> Colours;     // [0] the background; at least two
    std::vector<ColouredLine> Rows, Cols;  // both or neither
    std::vector<std::vector<int>> Goal;    // [y][x] colour index; empty when none
};

// The clues of a goal: each line's runs of one colour, a run ending where
// the colour changes.
void CluesOfGoal(const ForeignPuzzle& puzzle, std::vector<ColouredLine>& rows, std::vector<ColouredLine>& cols);

// The text without the blanks (spaces, tabs, line ends) at either end.
std::string Trimmed(std::string_view text);

// "fff", "ffffff", "#ff0000"; false when it is no colour.
bool ParseHexColour(const std::string& text, PuzzleColour& colour);

// The largest side a reader takes: larger puzzles are read, then refused
// by the import with a reason, up to this, beyond which the file is unreadable.
constexpr int MaxForeignSide = 1000;

}  // namespace qor::stagekit
