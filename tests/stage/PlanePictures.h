// Planes drawn in the solver tests: rows of "#" (filled) and "." (empty).
#pragma once

#include <string>
#include <vector>

#include "solver/PlaneSolver.h"

namespace qor::testing {

using Picture = std::vector<std::vector<int>>;   // [y][x], 1 = filled

inline Picture Parse(const std::vector<std::string>& rows) {
    Picture p;
    for (const auto& r : rows) {
        p.emplace_back();
        for (char ch : r) p.back().push_back(ch == '#');
    }
    return p;
}

inline Picture PictureOf(const solver::Grid& g) {
    Picture p(g.Height(), std::vector<int>(g.Width()));
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) p[y][x] = g.Filled(x, y);
    return p;
}

}  // namespace qor::testing
