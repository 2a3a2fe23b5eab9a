// Fuzz target: puzzle files of other programs (webpbn XML, .non in both
// forms).  A file the readers refuse must say where and why; a puzzle they
// accept must be of a size they allow, with a colour for every run and goal
// cell, and small ones go through the whole import (colour mapping, the
// planes put to the solver, the stage's title) within a small work budget.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "stagekit/Import.h"
#include "stagekit/PuzzleReaders.h"

namespace {

using namespace qor::stagekit;

void CheckLines(const std::vector<ColouredLine>& lines, size_t colours) {
    for (const ColouredLine& line : lines)
        for (const ColouredRun& run : line) QOR_FUZZ_REQUIRE(run.Length >= 1 && run.Colour >= 1 && static_cast<size_t>(run.Colour) < colours);
}

void CheckPuzzle(const ForeignPuzzle& p) {
    QOR_FUZZ_REQUIRE(p.Width >= 1 && p.Width <= MaxForeignSide && p.Height >= 1 && p.Height <= MaxForeignSide);
    QOR_FUZZ_REQUIRE(p.Colours.size() >= 2);
    QOR_FUZZ_REQUIRE(p.Rows.empty() == p.Cols.empty());
    QOR_FUZZ_REQUIRE(!p.Rows.empty() || !p.Goal.empty());
    CheckLines(p.Rows, p.Colours.size());
    CheckLines(p.Cols, p.Colours.size());
    if (!p.Goal.empty()) {
        QOR_FUZZ_REQUIRE(p.Goal.size() == static_cast<size_t>(p.Height));
        for (const auto& row : p.Goal) {
            QOR_FUZZ_REQUIRE(row.size() == static_cast<size_t>(p.Width));
            for (int c : row) QOR_FUZZ_REQUIRE(c >= 0 && static_cast<size_t>(c) < p.Colours.size());
        }
    }
    if (!p.Rows.empty()) QOR_FUZZ_REQUIRE(p.Rows.size() == static_cast<size_t>(p.Height) && p.Cols.size() == static_cast<size_t>(p.Width));
    if (p.Width * p.Height > 400) return;
    ImportedStage stage;
    std::string reason;
    if (ImportPuzzle(p, stage, reason, 20'000)) {
        QOR_FUZZ_REQUIRE(stage.Picture.Width() % 5 == 0 && stage.Picture.Height() % 5 == 0);
        QOR_FUZZ_REQUIRE(!stage.TitleBytes.empty() && stage.TitleBytes.size() <= 54);
        char read[55] = {};
        QOR_FUZZ_REQUIRE(std::sscanf(stage.TitleBytes.c_str(), "%54s", read) == 1 && stage.TitleBytes == read);
    } else {
        QOR_FUZZ_REQUIRE(!reason.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ForeignPuzzle> puzzles;
    XmlFault fault;
    if (ReadPuzzleFile(text, "fuzz", puzzles, fault)) {
        for (const ForeignPuzzle& p : puzzles) CheckPuzzle(p);
    } else {
        QOR_FUZZ_REQUIRE(!fault.Reason.empty());
        QOR_FUZZ_REQUIRE(!FaultMessage("fuzz", fault).empty());
    }
    return 0;
}
