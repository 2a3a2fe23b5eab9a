// Planes the stage benchmarks share: the plane files of this folder, the
// seeded random planes, and clues written as a .non puzzle for a qorstage
// process to solve.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/PlaneSolver.h"
#include "stagekit/PlanePuzzle.h"
#include "solver/Random.h"

namespace qorbench {

// A plane drawn in a text file of the bench folder (rows of '#' filled and
// anything else blank).
inline std::vector<std::vector<int>> ReadPlaneFile(const std::string& file) {
    std::ifstream in(std::string(QOR_BENCH_DIR) + "/" + file);
    std::vector<std::vector<int>> picture;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        picture.emplace_back();
        for (char ch : line) picture.back().push_back(ch == '#');
    }
    return picture;
}

// A .non puzzle file read as the stage tool reads it; an unreadable one
// ends the benchmark with its message.
inline qor::stagekit::PlanePuzzle ReadNonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    qor::stagekit::PlanePuzzle puzzle;
    std::string error;
    if (!qor::stagekit::ReadPlanePuzzle(text.str(), path, puzzle, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return puzzle;
}

// Random planes, every cell drawn on its own (no smoothing: the hardest kind
// for the search), for each fill percentage and seeds 1..seeds.
inline std::vector<qor::solver::PlaneClues> RandomPlanes(int w, int h, const std::vector<int>& fills, int seeds) {
    std::vector<qor::solver::PlaneClues> planes;
    for (int fill : fills) {
        for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(seeds); ++seed) {
            qor::solver::Random random(seed * 1000 + static_cast<std::uint64_t>(fill));
            std::vector<std::vector<int>> picture(h, std::vector<int>(w));
            for (auto& row : picture)
                for (int& cell : row) cell = random.Below(100) < fill;
            planes.push_back(qor::solver::CluesOfPicture(picture));
        }
    }
    return planes;
}

// The sparse planes the search is measured on: 45 x 40 at 30 and 35 % fill,
// ten seeds each.  Denser uniform noise (40-45 %) is decided by no known
// solver within seconds and is no puzzle anyone plays.
inline std::vector<qor::solver::PlaneClues> SparsePlanes() { return RandomPlanes(45, 40, {30, 35}, 10); }

// The clues as a .non puzzle.
inline std::string NonText(const qor::solver::PlaneClues& clues) {
    std::ostringstream out;
    out << "width " << clues.Width << "\nheight " << clues.Height << "\n\nrows\n";
    auto lines = [&](const std::vector<qor::solver::Runs>& all) {
        for (const auto& runs : all) {
            if (runs.empty()) out << '0';
            for (std::size_t i = 0; i < runs.size(); ++i) out << (i ? "," : "") << runs[i];
            out << '\n';
        }
    };
    lines(clues.Rows);
    out << "\ncolumns\n";
    lines(clues.Cols);
    return out.str();
}

}  // namespace qorbench
