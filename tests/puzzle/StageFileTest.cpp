#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "puzzle/StageFile.h"
#include "puzzle/StageWriter.h"

namespace {
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / "qor_smoke";
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}
}  // namespace

TEST(StageFileSmoke, RecordIs2270BytesAndRoundTrips) {
    qor::StagePicture pic;
    pic.Planes[0][3][4] = 1;
    pic.Planes[2][44][39] = 1;
    const std::string rec = qor::FormatStageRecord(1, "TITLE", pic);
    ASSERT_EQ(rec.size(), 2270u);
    auto path = WriteTemp("a.qor", qor::FormatStageHeader(9, 8, 0) + rec + rec);
    std::int32_t count = 0;
    ASSERT_TRUE(qor::CountStages(path.string(), count));
    EXPECT_EQ(count, 2);
    qor::PuzzleState s;
    s.StageNo = 2;
    ASSERT_TRUE(qor::LoadStage(s, path.string()));
    EXPECT_EQ(s.ColCount, 45);
    EXPECT_EQ(s.Solution[0][3][4], 1);
    EXPECT_EQ(s.Solution[2][44][39], 1);
    EXPECT_STREQ(s.StageTitle, "TITLE");
}
