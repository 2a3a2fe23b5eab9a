/*
 * Turns stage data into the forms the solver and the tool's output work on. Loading passes through
 * checks that throw ToolError at the first fault: the path, then the header, then the stage
 * number, and last the stage itself. From a loaded state, or from a canvas that is in no stage
 * file yet, the other functions derive one plane at a time, as clue runs or as a picture indexed
 * [y][x].
 */
#include "stagekit/StagePlanes.h"

#include <cstdio>
#include <filesystem>

#include "stagekit/ToolError.h"
#include "puzzle/StageFile.h"

namespace qor::stagekit {

const char* const PlaneNames[puzzle::PlaneCount] = {"red", "green", "blue"};

std::int32_t CountStagesOrFail(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a file system failure from throwing its own exception, so a
    // missing path and a directory both end in a ToolError.
    if (!std::filesystem::is_regular_file(path, ec)) FailOn(path, "no such file");
    // Opened only as a probe, so that a file that cannot be opened gets its own message before its
    // header is judged.
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        std::fclose(f);
    } else {
        FailOn(path, "cannot open the file");
    }
    std::int32_t count = 0;
    if (!puzzle::CountStages(path, count)) FailOn(path, "not a stage file (the header \"a,b,c\" is missing or out of range)");
    return count;
}

std::unique_ptr<puzzle::PuzzleState> LoadStageOrFail(const std::string& path, std::int32_t number) {
    const std::int32_t count = CountStagesOrFail(path);
    // With a count of 3 the numbers 1 to 3 pass; a count of 0 refuses every number.
    if (number < 1 || number > count)
        FailOn(path, "there is no stage " + std::to_string(number) + " (the file has " + std::to_string(count) +
                         ")");
    auto state = std::make_unique<puzzle::PuzzleState>();
    state->StageCount = count;
    state->StageNo = number;
    if (!puzzle::LoadStage(*state, path)) FailOn(path, "cannot read stage " + std::to_string(number));
    return state;
}

solver::PlaneClues PlaneCluesOf(const puzzle::PuzzleState& s, int entry) {
    solver::PlaneClues c;
    c.Width = s.ColCount;
    c.Height = s.RowCount;
    // Slots holding 0 are skipped wherever they lie, so slots 0, 0, 3, 1 give the runs 3, 1. A row
    // without clues still adds an empty entry, which keeps Rows[y] in step with y.
    for (int y = 0; y < s.RowCount; ++y) {
        solver::Runs runs;
        for (int slot = 0; slot < s.RowClueCols; ++slot)
            if (s.RowClues[entry][slot][y] > 0) runs.push_back(s.RowClues[entry][slot][y]);
        c.Rows.push_back(runs);
    }
    for (int x = 0; x < s.ColCount; ++x) {
        solver::Runs runs;
        for (int slot = 0; slot < s.ColClueRows; ++slot)
            if (s.ColClues[entry][x][slot] > 0) runs.push_back(s.ColClues[entry][x][slot]);
        c.Cols.push_back(runs);
    }
    return c;
}

Picture PlanePictureOf(const puzzle::PuzzleState& s, int entry) {
    Picture p(s.RowCount, std::vector<int>(s.ColCount, 0));
    // Solution is indexed by column first and Picture by row first, so the indexes swap here.
    for (int y = 0; y < s.RowCount; ++y)
        for (int x = 0; x < s.ColCount; ++x) p[y][x] = s.Solution[entry][x][y];
    return p;
}

Picture PlanePictureOf(const Canvas& picture, int entry) {
    Picture p(picture.Height(), std::vector<int>(picture.Width(), 0));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) p[y][x] = FillsPlane(picture.At(x, y), entry);
    return p;
}

int FilledCount(const Picture& picture) {
    int n = 0;
    for (const auto& row : picture)
        for (int v : row) n += v != 0;
    return n;
}

Picture PictureOfGrid(const solver::Grid& g) {
    Picture p(g.Height(), std::vector<int>(g.Width(), 0));
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) p[y][x] = g.Filled(x, y);
    return p;
}

std::string PictureText(const Picture& picture) {
    std::string out;
    for (const auto& row : picture) {
        for (int v : row) out += v ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace qor::stagekit
