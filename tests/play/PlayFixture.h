// What the play tests share: stage files of 5 x 5 stages written in a
// folder of their own, the main window started on one of them with the
// dialogs answered and recorded, and readers of the answer file.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RecordingDialogs.h"
#include "app/Qor2.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/StageWriter.h"

namespace playtest {
namespace fs = std::filesystem;

// Stage n of a fixture file has one filled cell per plane, in column
// (n - 1) % 5: red in row 0, green in row 1, blue in row 2.
inline int FilledColumn(int stage) { return (stage - 1) % 5; }

inline std::string StageFileText(int stages) {
    std::string text = qor::FormatStageHeader(1, 1, 0);
    for (int n = 1; n <= stages; ++n) {
        auto picture = std::make_unique<qor::StagePicture>();
        for (int p = 0; p < 3; ++p) picture->Planes[p][FilledColumn(n)][p] = 1;
        text += qor::FormatStageRecord(n, "S" + std::to_string(n), *picture);
    }
    return text;
}

class PlayTest : public testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() / ("qor_play_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Qt Test remembers the buttons it pressed and sends them with later
        // events, into the next test too: every press gets its release.
        EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton) << "a press without its release";
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        if (form) form->hide();
        form.reset();
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Writes a stage file of `stages` 5 x 5 stages; returns its path.
    QString StageFile(const std::string& name, int stages) {
        std::ofstream(dir_ / name, std::ios::binary) << StageFileText(stages);
        return QFile::decodeName((dir_ / name).string().c_str());
    }
    fs::path AnswerPath(const std::string& stageName) const {
        return dir_ / fs::path(stageName).replace_extension(".ans");
    }

    // Starts the main window; its start-up DataLoad chooses `file` ("" cancels).
    void Start(const QString& file) {
        dialogs.FileAnswers.push_back(file);
        form = std::make_unique<TForm1>();
        form->show();
    }

    // Sets the cells that solve stage `stage` of a fixture file (all planes).
    void SolveOnForm(int stage) {
        for (int p = 0; p < 3; ++p) form->Answer[p].Cells[FilledColumn(stage)][p] = qor::cvFilled;
    }

    // One int32 of the answer file: cell (x, y) of plane entry p of `stage`.
    static std::int32_t StoredCell(const fs::path& answers, int stage, int p, int x, int y) {
        return StoredInt(answers, qor::AnswerRecordSize * (stage - 1) + 14800 * p + 4 * (40 * x + y));
    }
    static std::int32_t StoredInt(const fs::path& answers, long offset) {
        std::ifstream in(answers, std::ios::binary);
        in.seekg(offset);
        std::int32_t v = -1;
        in.read(reinterpret_cast<char*>(&v), sizeof v);
        return in ? v : -1;
    }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<QString> Captions() const {
        std::vector<QString> captions;
        for (const auto& box : dialogs.Boxes) captions.push_back(box.Caption);
        return captions;
    }

    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;
    fs::path dir_;
};

}  // namespace playtest
