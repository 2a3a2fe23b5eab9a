// The words for the solver's verdicts, as the stage tool's info and solve
// print them, and which verdicts say the plane has one solution.
#pragma once

#include "solver/PlaneSolver.h"

namespace qor::solver {

inline const char* VerdictText(Verdict v) {
    switch (v) {
        case Verdict::UniqueByLineLogic: return "unique, line logic";
        case Verdict::UniqueBySearch: return "unique, needs search";
        case Verdict::Several: return "several solutions";
        case Verdict::None: return "no solution";
        case Verdict::Undecided: return "undecided (out of time)";
    }
    return "";
}

inline bool IsUnique(Verdict v) {
    return v == Verdict::UniqueByLineLogic || v == Verdict::UniqueBySearch;
}

}  // namespace qor::solver
