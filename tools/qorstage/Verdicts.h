// The words for the solver's verdicts, as info and solve print them.
#pragma once

#include "solver/PlaneSolver.h"

namespace qor::stagetool {

inline const char* VerdictText(solver::Verdict v) {
    switch (v) {
        case solver::Verdict::UniqueByLineLogic: return "unique, line logic";
        case solver::Verdict::UniqueBySearch: return "unique, needs search";
        case solver::Verdict::Several: return "several solutions";
        case solver::Verdict::None: return "no solution";
        case solver::Verdict::Undecided: return "undecided (out of time)";
    }
    return "";
}

inline bool IsUnique(solver::Verdict v) {
    return v == solver::Verdict::UniqueByLineLogic || v == solver::Verdict::UniqueBySearch;
}

}  // namespace qor::stagetool
