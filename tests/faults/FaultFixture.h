// What the fault tests share: a folder of their own, stage files of 5 x 5
// stages, the main window started on a chosen file with its dialogs answered
// and recorded, presses on the grid through the real handlers, and the
// answer file's bytes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "RecordingDialogs.h"
#include "app/Qor2.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/StageWriter.h"

namespace faulttest {
namespace fs = std::filesystem;

constexpr long Rec = qor::AnswerRecordSize;

// Stage n has one filled cell per plane in column (n - 1) % 5: red in row 0,
// green in row 1, blue in row 2.  Its title is "S<n>".
inline std::string StageFileText(int stages) {
    std::string text = qor::FormatStageHeader(1, 1, 0);
    for (int n = 1; n <= stages; ++n) {
        auto picture = std::make_unique<qor::StagePicture>();
        for (int p = 0; p < qor::PlaneCount; ++p) picture->Planes[p][(n - 1) % 5][p] = 1;
        text += qor::FormatStageRecord(n, "S" + std::to_string(n), *picture);
    }
    return text;
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recognisable answer file: every int32 of record r (from 1) holds a value
// of that record, so a record written in the wrong place shows.
inline std::string PatternedRecords(int records) {
    std::string bytes(Rec * records, '\0');
    for (long i = 0; i < Rec * records; i += 4) bytes[i] = static_cast<char>(i / Rec % 3 + (i / 4 % 7 == 0));
    return bytes;
}

inline QString Q(const fs::path& path) { return QFile::decodeName(path.c_str()); }

class FaultTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ChildFolder().empty()) {   // a child process works in its parent test's folder
            dir = ChildFolder();
            return;
        }
        static int serial = 0;
        dir = fs::temp_directory_path() / ("qor_fault_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        form.reset();
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path StageFile(const std::string& name, int stages) {
        WriteBytes(dir / name, StageFileText(stages));
        return dir / name;
    }

    // Starts the main window; its start-up DataLoad chooses `file`.
    void Start(const fs::path& file) { Start(Q(file)); }
    void Start(const QString& file) {
        dialogs.FileAnswers.push_back(file);
        form = std::make_unique<TForm1>();
    }

    // A confirmed DataLoad of `file`.
    void DataLoad(const fs::path& file) {
        dialogs.FileAnswers.push_back(Q(file));
        form->DATALOAD1Click(nullptr);
    }

    // A left press and release on cell (x, y) of the current plane.
    void PressCell(int x, int y, platform::TShiftFlag button = platform::ssLeft) {
        platform::TShiftState shift;
        shift << button;
        const int cs = form->CellSize;
        form->Image1MouseDown(nullptr, button == platform::ssLeft ? platform::mbLeft : platform::mbRight, shift,
                              x * cs + 1, y * cs + 1);
        form->Image1MouseUp(nullptr, platform::mbLeft, platform::TShiftState(), x * cs + 1, y * cs + 1);
    }

    // Marks in all three planes and a struck clue, the state left on red.
    void MakeMarks() {
        form->Col3Click(nullptr);
        PressCell(3, 4);
        form->Col2Click(nullptr);
        PressCell(2, 4);
        form->Col1Click(nullptr);
        PressCell(1, 4);
        PressCell(4, 4, platform::ssRight);
        platform::TShiftState left;
        left << platform::ssLeft;
        form->Image3MouseDown(nullptr, platform::mbLeft, left, 1, 1);
    }

    // The memory image of the marks on screen: what a save writes.
    std::string MarksImage() const { return std::string(reinterpret_cast<const char*>(form->Answer), Rec); }

    // `file` with record `stage` replaced by `record` (extended with zeros).
    static std::string WithRecord(std::string file, int stage, const std::string& record) {
        const size_t offset = static_cast<size_t>(Rec) * (stage - 1);
        if (file.size() < offset + Rec) file.resize(offset + Rec, '\0');
        file.replace(offset, Rec, record);
        return file;
    }

    // The boxes that told the player of a problem (not the completion boxes).
    size_t ProblemBoxes() const {
        size_t n = 0;
        for (const auto& box : dialogs.Boxes)
            n += box.Caption != QStringLiteral("完成!!") && box.Caption != QStringLiteral("OK!!");
        return n;
    }

    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;
    fs::path dir;
};

// Byte strings compared without printing them (a record is 44400 bytes).
#define EXPECT_SAME_BYTES(actual, expected)              \
    do {                                                 \
        const std::string a_ = (actual), e_ = (expected); \
        EXPECT_EQ(a_.size(), e_.size());                 \
        EXPECT_TRUE(a_ == e_) << "bytes differ";         \
    } while (0)

}  // namespace faulttest
