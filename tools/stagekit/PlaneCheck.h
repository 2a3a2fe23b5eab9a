// One plane of a stage put to the solver: is its stored picture the one
// and only solution, and how much reasoning it asks.  Used by info and
// generate.
#pragma once

#include <chrono>
#include <string>

#include "stagekit/StagePlanes.h"
#include "solver/Reasoning.h"

namespace qor::stagekit {

struct PlaneCheck {
    solver::Verdict Outcome = solver::Verdict::None;
    std::string VerdictText;   // as info prints it
    bool Unique = false;       // unique, and the solution is the stored picture
    bool NeedsGuess = false;   // unique, but line logic and probing stop short (solver::NeedsGuess)
    solver::Reasoning Reasoning;                           // when unique
    solver::Difficulty Level = solver::Difficulty::Easy;   // when unique and no guess is needed
    std::chrono::steady_clock::duration Took{};
};

// `seconds` is the solver's time budget (0: none).
PlaneCheck CheckPlane(const solver::PlaneClues& clues, const Picture& picture, double seconds);

// What reasoning took, as info prints it: "12 passes", "9 passes, 2 tries
// to depth 3" or "needs a guess".
std::string ReasoningText(const PlaneCheck& check);

}  // namespace qor::stagekit
