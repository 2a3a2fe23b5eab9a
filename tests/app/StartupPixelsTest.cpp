// The main window as start-up leaves it, pixel for pixel: with no file (the
// dialog cancelled), with a stage file, and with a 45 x 40 stage whose clue
// areas reach past their bitmaps; then after each window-size command.  The
// references in tests/data/startup were grabbed from the program as it drew
// before start-up was made lighter; whatever start-up leaves for later must
// still give exactly these pixels.
//
// Some pixels of the text depend on the version of FreeType drawing it:
// 2.13 draws a few pixels of the bold 12-point captions (239 in each shot)
// and, at cells of 26, of the clue numbers otherwise than 2.12.  The
// references of FreeType 2.12 are in tests/data/startup itself, those of
// another version in tests/data/startup/freetype-X.Y, written on that
// version from the same program and differing from 2.12's only in those
// glyphs.  A version without references fails, and says so.
//
// QOR_WRITE_STARTUP_PIXELS=1 writes the references of the running FreeType
// anew instead of checking.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RecordingDialogs.h"
#include "TempFolder.h"
#include "app/Qor2.h"

namespace {

struct Step {
    const char* Shot;                     // the reference's name
    void (TForm1::*Command)(qor::platform::TObject*);  // run before the shot; none for the start
};

struct Start {
    const char* Name;
    const char* StageFile;   // from the bundled stages; none for the cancelled dialog
    std::vector<Step> Steps;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.Name; }

const std::vector<Step> WindowSizes = {{"start", nullptr},
                                       {"800x600", &TForm1::NS1Click},
                                       {"1024x768", &TForm1::NS2Click},
                                       {"1152x864", &TForm1::NS3Click},
                                       {"1280x1024", &TForm1::NS4Click}};

// "2.13": the FreeType that Qt has loaded to draw text, asked at run time.
std::string FreeTypeVersion() {
    void* library = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return "unknown";
    const auto init = reinterpret_cast<int (*)(void**)>(dlsym(library, "FT_Init_FreeType"));
    const auto version = reinterpret_cast<void (*)(void*, int*, int*, int*)>(dlsym(library, "FT_Library_Version"));
    const auto done = reinterpret_cast<int (*)(void*)>(dlsym(library, "FT_Done_FreeType"));
    std::string answer = "unknown";
    void* freetype = nullptr;
    if (init != nullptr && version != nullptr && done != nullptr && init(&freetype) == 0) {
        int major = 0, minor = 0, patch = 0;
        version(freetype, &major, &minor, &patch);
        done(freetype);
        answer = std::to_string(major) + "." + std::to_string(minor);
    }
    dlclose(library);
    return answer;
}

QString ReferenceFolder() {
    static const std::string version = FreeTypeVersion();
    if (version == "2.12") return QStringLiteral(QOR_STARTUP_PIXELS_DIR);
    return QStringLiteral(QOR_STARTUP_PIXELS_DIR "/freetype-%1").arg(QString::fromStdString(version));
}

QString ReferencePath(const std::string& name) {
    return QStringLiteral("%1/%2.png").arg(ReferenceFolder(), QString::fromStdString(name));
}

// The number of pixels that differ, and where the first one is.
std::string Difference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size())
        return "size " + std::to_string(actual.width()) + " x " + std::to_string(actual.height()) + ", expected " +
               std::to_string(expected.width()) + " x " + std::to_string(expected.height());
    long count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((expected.pixel(x, y) & 0xFFFFFF) != (actual.pixel(x, y) & 0xFFFFFF) && count++ == 0) first = {x, y};
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first.x()) + ", " +
           std::to_string(first.y()) + ")";
}

class StartupPixels : public testing::TestWithParam<Start> {};

TEST_P(StartupPixels, AreThoseOfTheReferenceAfterEachWindowSize) {
    const Start& start = GetParam();
    const bool write = qEnvironmentVariableIsSet("QOR_WRITE_STARTUP_PIXELS");
    qortest::TempFolder folder;
    RecordingDialogs dialogs;   // answers the start-up dialog with Cancel
    QString stageFile;
    if (start.StageFile != nullptr) {
        const auto copy = folder / "stage.qor";   // no answer file beside it
        std::filesystem::copy_file(std::filesystem::path(QOR_DATA_DIR) / start.StageFile, copy);
        stageFile = QString::fromStdString(copy.string());
    }
    const std::unique_ptr<TForm1> form(TForm1::StartUp(stageFile));
    form->Show();
    QCoreApplication::processEvents();
    for (const Step& step : start.Steps) {
        if (step.Command != nullptr) (form.get()->*step.Command)(nullptr);
        QCoreApplication::processEvents();
        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string name = std::string(start.Name) + "-" + step.Shot;
        if (write) {
            ASSERT_TRUE(QDir().mkpath(ReferenceFolder()));
            ASSERT_TRUE(shot.save(ReferencePath(name)));
            continue;
        }
        const QImage reference(ReferencePath(name));
        ASSERT_FALSE(reference.isNull()) << "no reference " << ReferencePath(name).toStdString()
                                         << " for this FreeType; see the top of this file";
        const std::string difference = Difference(reference.convertToFormat(QImage::Format_RGB32), shot);
        if (!difference.empty()) shot.save(QDir::current().filePath(QString::fromStdString(name) + "-actual.png"));
        EXPECT_EQ(difference, "") << name;
    }
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_EQ(dialogs.OpenDialogsSeen.size(), start.StageFile != nullptr ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartupPixels,
    testing::Values(Start{"nofile", nullptr, WindowSizes}, Start{"beginner", "pack1-beginner.qor", WindowSizes},
                    // Cells of 26 make the clue areas 1170 x 520 and 598 x 1040:
                    // longer than their bitmaps, so the panel shows beyond them.
                    Start{"large", "random4-expert-45x40.qor",
                          {{"start", nullptr},
                           {"1280x1024", &TForm1::NS4Click},
                           {"1280x1024-26", &TForm1::N261Click},
                           {"800x600-26", &TForm1::NS1Click}}}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

// Notes which main window existed when the open dialog ran.
struct DialogBeforeWindow : RecordingDialogs {
    std::vector<TForm1*> WindowAtDialog;
    bool ExecuteOpenDialog(qor::platform::OpenDialog& dialog) override {
        WindowAtDialog.push_back(Form1);
        return RecordingDialogs::ExecuteOpenDialog(dialog);
    }
};

// With no file, the dialog comes before the main window is built, and the
// window takes its answer; a file named at start-up that cannot be read
// gets the dialog from the window's create handler, after it is told.
TEST(StartUp, RunsTheDialogBeforeBuildingTheWindowWhenNoFileIsGiven) {
    qortest::TempFolder folder;
    const auto stage = folder / "stage.qor";
    std::filesystem::copy_file(std::filesystem::path(QOR_DATA_DIR) / "pack1-beginner.qor", stage);
    const QString stageFile = QString::fromStdString(stage.string());
    {
        DialogBeforeWindow dialogs;
        dialogs.FileAnswers = {stageFile};
        const std::unique_ptr<TForm1> form(TForm1::StartUp(QString()));
        ASSERT_EQ(dialogs.WindowAtDialog.size(), 1u);
        EXPECT_NE(dialogs.WindowAtDialog[0], form.get());
        EXPECT_EQ(form->OpenDialog1->FileName, stageFile);
        EXPECT_EQ(form->StageNo, 1);
        EXPECT_GT(form->StageCount, 1);
        EXPECT_EQ(dialogs.OpenDialogsSeen[0].Title, QStringLiteral("DataLoad"));
        EXPECT_EQ(dialogs.OpenDialogsSeen[0].Filter, QStringLiteral("面データ|*.qor"));
        form->DATALOAD1Click(nullptr);   // the command runs the dialog again
        ASSERT_EQ(dialogs.WindowAtDialog.size(), 2u);
        EXPECT_EQ(dialogs.OpenDialogsSeen[1].InitialDir, dialogs.OpenDialogsSeen[0].InitialDir);
    }
    {
        DialogBeforeWindow dialogs;
        const std::unique_ptr<TForm1> form(TForm1::StartUp(QString::fromStdString((folder / "none.qor").string())));
        ASSERT_EQ(dialogs.WindowAtDialog.size(), 1u);
        EXPECT_EQ(dialogs.WindowAtDialog[0], form.get());
        EXPECT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_TRUE(form->OpenDialog1->FileName.isEmpty());
    }
}

}  // namespace
