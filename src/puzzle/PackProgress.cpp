#include "puzzle/PackProgress.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "puzzle/AnswerFile.h"
#include "puzzle/OwnedFiles.h"
#include "puzzle/StageDigest.h"
#include "puzzle/StageFile.h"

namespace qor::puzzle {
namespace {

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

// The file's bytes; false for anything that cannot be read as a file, or
// one too large to be a stage file (40 MB holds some 18000 stages).
bool ReadWhole(const std::string& path, std::string& text) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f.get());
    if (size < 0 || size > 40L * 1024 * 1024 || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    text.resize(static_cast<std::size_t>(size));
    return std::fread(text.data(), 1, text.size(), f.get()) == text.size();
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
    tile.Digest = PictureDigest(s);
    if (tile.Progress == StageProgress::Finished) tile.Title.assign(s.StageTitle, strnlen(s.StageTitle, sizeof s.StageTitle));
    if (tile.Progress != StageProgress::Untouched) tile.Lit = LitCells(s);
    return tile;
}

// The stage file is read whole into memory once and its stages are read
// from there, so seeking from stage to stage costs no system call.
PackProgress ReadPackProgress(const std::string& stagePath) {
    PackProgress pack;
    std::string text;
    if (!ReadWhole(stagePath, text)) return pack;
    File stages(fmemopen(text.data(), text.size(), "r"));
    std::int32_t count = 0;
    if (!stages || !CountStages(stages.get(), count)) return pack;
    const std::string answerPath = AnswerFilePath(stagePath);
    // Not blocking: an answer file that is a pipe must not hold the overview.
    const Descriptor answers(answerPath.empty() ? -1 : ::open(answerPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    auto state = std::make_unique<PuzzleState>();
    state->StageCount = count;
    pack.Stages.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = 1; n <= count; ++n) {
        state->StageNo = n;
        LoadStagePicture(*state, stages.get());
        if (answers.IsOpen()) ReadAnswerCells(answers.Get(), *state, n);
        pack.Stages.push_back(TileOf(*state));
    }
    pack.Readable = true;
    return pack;
}

}  // namespace qor::puzzle
