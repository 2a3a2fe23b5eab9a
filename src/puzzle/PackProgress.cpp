#include "puzzle/PackProgress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "puzzle/AnswerFile.h"
#include "puzzle/StageFile.h"

namespace qor::puzzle {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::vector<std::uint8_t> LitCells(const PuzzleState& s) {
    std::vector<std::uint8_t> lit(static_cast<std::size_t>(s.ColCount) * s.RowCount);
    for (int y = 0; y < s.RowCount; ++y)
        for (int x = 0; x < s.ColCount; ++x) {
            std::uint8_t bits = 0;
            for (int p = 0; p < PlaneCount; ++p)
                if (PictureCellLit(s, p, x, y)) bits |= static_cast<std::uint8_t>(1u << p);
            lit[static_cast<std::size_t>(y) * s.ColCount + x] = bits;
        }
    return lit;
}

}  // namespace

int PackProgress::Count(StageProgress progress) const {
    return static_cast<int>(std::count_if(Stages.begin(), Stages.end(), [&](const StageTile& t) { return t.Progress == progress; }));
}

StageTile TileOf(PuzzleState& s) {
    StageTile tile;
    tile.StageNo = s.StageNo;
    tile.Progress = ProgressOf(s);
    tile.ColCount = s.ColCount;
    tile.RowCount = s.RowCount;
    tile.Narrow = s.PreviewNarrow != 0;
    if (tile.Progress == StageProgress::Finished) tile.Title.assign(s.StageTitle, strnlen(s.StageTitle, sizeof s.StageTitle));
    if (tile.Progress != StageProgress::Untouched) tile.Lit = LitCells(s);
    return tile;
}

PackProgress ReadPackProgress(const std::string& stagePath) {
    PackProgress pack;
    File stages(std::fopen(stagePath.c_str(), "r"));
    std::int32_t count = 0;
    if (!stages || !CountStages(stages.get(), count)) return pack;
    const std::string answerPath = AnswerFilePath(stagePath);
    File answers(answerPath.empty() ? nullptr : std::fopen(answerPath.c_str(), "rb"));
    auto state = std::make_unique<PuzzleState>();
    state->StageCount = count;
    pack.Stages.reserve(static_cast<std::size_t>(std::min(count, 100000)));
    for (std::int32_t n = 1; n <= count; ++n) {
        state->StageNo = n;
        if (!LoadStage(*state, stages.get())) return PackProgress{};   // changed while being read
        if (answers) ReadAnswerCells(answers.get(), *state, n);
        pack.Stages.push_back(TileOf(*state));
    }
    pack.Readable = true;
    return pack;
}

}  // namespace qor::puzzle
