// The main window as start-up leaves it, pixel for pixel: with no file (the
// dialog cancelled), with a stage file, and with a 45 x 40 stage whose clue
// areas reach past their bitmaps; then after each window-size command.  The
// references in tests/data/startup were grabbed from the program as it drew
// before start-up was made lighter; whatever start-up leaves for later must
// still give exactly these pixels.
//
// QOR_WRITE_STARTUP_PIXELS=1 writes the references anew instead of checking.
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

QString ReferencePath(const std::string& name) {
    return QStringLiteral(QOR_STARTUP_PIXELS_DIR "/%1.png").arg(QString::fromStdString(name));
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
    const auto form = std::make_unique<TForm1>(stageFile);
    form->Show();
    QCoreApplication::processEvents();
    for (const Step& step : start.Steps) {
        if (step.Command != nullptr) (form.get()->*step.Command)(nullptr);
        QCoreApplication::processEvents();
        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string name = std::string(start.Name) + "-" + step.Shot;
        if (write) {
            ASSERT_TRUE(shot.save(ReferencePath(name)));
            continue;
        }
        const QImage reference(ReferencePath(name));
        ASSERT_FALSE(reference.isNull()) << name;
        const std::string difference = Difference(reference.convertToFormat(QImage::Format_RGB32), shot);
        if (!difference.empty()) shot.save(QDir::current().filePath(QString::fromStdString(name) + "-actual.png"));
        EXPECT_EQ(difference, "") << name;
    }
    EXPECT_TRUE(dialogs.Boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartupPixels,
    testing::Values(Start{"nofile", nullptr, WindowSizes}, Start{"beginner", "pack1-beginner.qor", WindowSizes},
                    // Cells of 26 make the clue areas 1170 x 520 and 598 x 1040:
                    // longer than their bitmaps, so the panel shows beyond them.
                    Start{"large", "pic12-places-45x40.qor",
                          {{"start", nullptr},
                           {"1280x1024", &TForm1::NS4Click},
                           {"1280x1024-26", &TForm1::N261Click},
                           {"800x600-26", &TForm1::NS1Click}}}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.Name); });

}  // namespace
