// One plane of a stage put to the solver: is its stored picture the one
// and only solution, and how hard is it.  Used by info and generate.
#pragma once

#include <chrono>
#include <string>

#include "qorstage/StagePlanes.h"

namespace qor::stagetool {

struct PlaneCheck {
    solver::Verdict Outcome = solver::Verdict::None;
    std::string VerdictText;   // as info prints it
    bool Unique = false;       // unique, and the solution is the stored picture
    bool NeedsGuess = false;   // unique, but line logic and probing stop short
    solver::Difficulty Level = solver::Difficulty::Easy;   // when unique
    std::chrono::steady_clock::duration Took{};
};

// `seconds` is the solver's time budget (0: none).
PlaneCheck CheckPlane(const solver::PlaneClues& clues, const Picture& picture, double seconds);

const char* DifficultyName(solver::Difficulty d);   // "easy", "medium", "hard"

}  // namespace qor::stagetool
