// One plane of a stage put to the solver: is its stored picture the one
// and only solution, and how much reasoning it asks; and the grade of a
// stage from its planes'.  Used by info and the generator.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "stagekit/StagePlanes.h"
#include "solver/Reasoning.h"

namespace qor::stagekit {

struct PlaneCheck {
    solver::Verdict Outcome = solver::Verdict::None;
    // As info prints it: one of the fixed texts, kept where the program
    // keeps its text (a copy into a string is stored as overlapping pieces,
    // which read as misspelt words to lintian).
    const char* VerdictText = "";
    bool Unique = false;       // unique, and the solution is the stored picture
    bool NeedsGuess = false;   // unique, but line logic and probing stop short (solver::NeedsGuess)
    solver::Reasoning Reasoning;                           // when unique
    solver::Difficulty Level = solver::Difficulty::Easy;   // when unique and no guess is needed
    std::chrono::steady_clock::duration Took{};
};

// `seconds` is the solver's time budget (0: none).
PlaneCheck CheckPlane(const solver::PlaneClues& clues, const Picture& picture, double seconds);

// The plane's grade: none when it is not unique or needs a guess.
std::optional<solver::Difficulty> PlaneGrade(const PlaneCheck& check);

// A stage's grade: its hardest plane's, none when a plane has none.  The
// one rule of it, for info and the generator.
std::optional<solver::Difficulty> StageGrade(std::span<const std::optional<solver::Difficulty>> planes);

// What reasoning took, as info prints it: "12 passes", "9 passes, 2 tries
// to depth 3" or "needs a guess".
std::string ReasoningText(const PlaneCheck& check);

}  // namespace qor::stagekit
