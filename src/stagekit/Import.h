// Puzzles of other programs made stages.  Each puzzle's colours are put to
// the eight stage colours (ColourMapping.h), its picture is its goal or, for
// a black-and-white puzzle with clues only, the one solution of its clues,
// and every plane of the stage must then be unique and solvable by
// reasoning alone, as in the bundled packs.  A puzzle that cannot be a stage
// is refused with its reason; a file that cannot be read stops the whole
// import with a message naming the place of the fault, before anything is
// written.  A stage's size is a multiple of 5: a puzzle is padded to the
// next one on its right and bottom with the background (empty lines, whose
// clue is 0), and the stages go into one pack per size, as every stage of a
// stage file has one size.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "stagekit/Canvas.h"
#include "stagekit/ForeignPuzzle.h"

namespace qor::stagekit {

struct ImportedStage {
    Canvas Picture{0, 0, 0};       // padded to multiples of 5
    std::string Title;             // UTF-8, as the game shows it
    std::string TitleBytes;        // code page 932, one word of at most 54 bytes
    std::string Author, Licence;   // UTF-8, empty when the file gives none
    std::string Place;
    int PuzzleWidth = 0, PuzzleHeight = 0;
};

struct ImportRefusal {
    std::string Title;   // the puzzle's, or its place when it has none
    std::string Reason;
};

struct ImportResult {
    std::vector<ImportedStage> Stages;
    std::vector<ImportRefusal> Refused;
};

// The solver's work per plane, in probes: the same verdicts on every machine.
constexpr long ImportProbes = 2'000'000;

// One puzzle: true and its stage, or false and the reason (in Japanese).
bool ImportPuzzle(const ForeignPuzzle& puzzle, ImportedStage& stage, std::string& reason, long maxProbes = ImportProbes);

// Every puzzle of the files, given as (name, bytes).  Throws ToolError with
// FaultMessage's text when a file cannot be read.
ImportResult ImportFiles(const std::vector<std::pair<std::string, std::string>>& files, long maxProbes = ImportProbes);

// A stage file of the imported stages of one size, and its credits: a text
// (UTF-8) of each stage's number, title, author and licence.
struct ImportedPack {
    int Width = 0, Height = 0;
    std::string StageText;
    std::string Credits;
    int Stages = 0;
};
std::vector<ImportedPack> PacksOfImport(const std::vector<ImportedStage>& stages);

// The report for the player: how many were imported into how many packs,
// then a line per refused puzzle: "TITLE: REASON".
std::string ImportReport(const ImportResult& result, const std::vector<std::string>& packNames);

// The title as a stage keeps it: blanks become "_", characters code page
// 932 lacks "?", cut to 54 bytes at a character; `fallback` when empty.
std::string ImportedTitleBytes(const std::string& utf8, const std::string& fallback);

}  // namespace qor::stagekit
