// The real program in a real window: started under a virtual X display on a
// one-stage 5 x 5 file, played to completion with real pointer clicks
// (xdotool), its completion boxes seen and dismissed, ended with the Exit
// command from the keyboard, and started again to find the marks; played to
// completion from the keyboard alone; the hint key shown and taken away;
// the stage overview's key; a new pack made from the overview; keys held past the X server's own key repeat;
// and the game's keys once a menu used from the keyboard has closed.
//
// The board is found on screen from its colours: the grid's bottom-right
// corner is the lowest, rightmost olive pixel (the 5th line of a 5 x 5 grid),
// and the plane selectors are the only pure red, lime and blue areas before
// any cell is filled.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "StageFiles.h"
#include "TempFolder.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/StageWriter.h"

namespace {
namespace fs = std::filesystem;

constexpr int CS = 14;
struct Cell { int plane, x, y; };
// The stage's picture: two red cells, one green, two blue.
const Cell kPicture[] = {{0, 0, 0}, {0, 1, 0}, {1, 2, 2}, {2, 4, 3}, {2, 4, 4}};

QString Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The first window whose name matches, waited for up to `ms`.
std::optional<QString> WaitForWindow(const QString& namePattern, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        const QString ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern});
        if (!ids.isEmpty()) return ids.split(QLatin1Char('\n')).first();
        QThread::msleep(100);
    }
    return std::nullopt;
}

// The program's windows on screen: the main window, and any menu or box.
QStringList ShownWindows() {
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("qorvan2")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits until the window is no longer shown, up to `ms`.
bool WaitGone(const QString& window, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        const QString shown = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")});
        if (!shown.split(QLatin1Char('\n')).contains(window)) return true;
        QThread::msleep(100);
    }
    return false;
}

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32); }

// Screenshots until `ready` accepts one (the program may still be painting
// on a busy machine), up to `ms`; the last one either way.
template <class Ready>
QImage WaitForScreen(Ready ready, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    QImage shot = Screen();
    while (!ready(shot) && timer.elapsed() < ms) {
        QThread::msleep(200);
        shot = Screen();
    }
    return shot;
}

std::optional<QRect> AreaOf(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    if (box.isEmpty()) return std::nullopt;
    return box;
}

std::optional<QPoint> GridOrigin(const QImage& image) {
    std::optional<QPoint> corner;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0x808000 && (!corner || x + y > corner->x() + corner->y())) corner = QPoint(x, y);
    if (!corner) return std::nullopt;
    return *corner - QPoint(5 * CS - 1, 5 * CS - 1);
}

void ClickAt(QPoint at) {
    Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(150);
}

// Dismisses the box of that caption with the Return key.
bool DismissBox(const QString& caption) {
    const auto box = WaitForWindow(QLatin1Char('^') + caption + QLatin1Char('$'), 5000);
    if (!box) return false;
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *box});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QThread::msleep(300);
    return true;
}

// Clicks the button of the box of that caption with the mouse.  The box has
// one button, at its bottom: the lowest row of the box that is not its
// background colour is the button's lower edge.
bool ClickBoxButton(const QString& caption) {
    const auto box = WaitForWindow(QLatin1Char('^') + caption + QLatin1Char('$'), 5000);
    if (!box) return false;
    QThread::msleep(300);   // painted
    QRect area;
    for (const QString& line : Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), *box}).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X="))) area.moveLeft(value.toInt());
        if (line.startsWith(QLatin1String("Y="))) area.moveTop(value.toInt());
        if (line.startsWith(QLatin1String("WIDTH="))) area.setWidth(value.toInt());
        if (line.startsWith(QLatin1String("HEIGHT="))) area.setHeight(value.toInt());
    }
    if (area.isEmpty()) return false;
    const QImage shot = Screen();
    const QRgb background = shot.pixel(area.topLeft() + QPoint(2, 2));
    for (int y = area.bottom() - 2; y > area.top(); --y) {
        int first = -1, last = -1;
        for (int x = area.left() + 2; x < area.right() - 2; ++x)
            if (shot.pixel(x, y) != background) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) {
            ClickAt(QPoint((first + last) / 2, y - 8));
            return WaitGone(*box, 5000);
        }
    }
    return false;
}

// Presses `key` in `window` and waits for the window of that caption to
// show; returns it, focused.
std::optional<QString> KeyOpens(const QString& window, const QString& key, const QString& caption) {
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Xdotool({QStringLiteral("key"), key});
    const auto opened = WaitForWindow(QLatin1Char('^') + caption + QLatin1Char('$'), 5000);
    if (!opened) return std::nullopt;
    QThread::msleep(300);
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *opened});
    return opened;
}

// The Exit command from the keyboard: Alt+G opens its menu, X chooses it.
void ExitFromTheKeyboard(const QString& window) {
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+g")});
    QThread::msleep(300);
    Xdotool({QStringLiteral("key"), QStringLiteral("x")});
}

class Playthrough : public testing::Test {
protected:
    void SetUp() override {
        // The program keeps its settings and the player's copies of the packs
        // in folders of the test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString((dir_ / "config").string())));
        qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString((dir_ / "data").string())));
        auto picture = std::make_unique<qor::puzzle::StagePicture>();
        for (const Cell& c : kPicture) picture->Planes[c.plane][c.x][c.y] = 1;
        std::ofstream(dir_ / "five.qor", std::ios::binary)
            << qor::puzzle::FormatStageHeader(1, 1, 0) + qor::puzzle::FormatStageRecord(1, "FIVE", *picture);
    }
    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    // Starts the program on the stage file (none: the start-up dialog);
    // returns its main window's id.
    std::optional<QString> StartProgram(const std::string& stageFile = "five.qor") {
        program_.setProgram(QStringLiteral(QORVAN2_PROGRAM));
        program_.setArguments(stageFile.empty() ? QStringList() : QStringList{QString::fromStdString((dir_ / stageFile).string())});
        program_.setWorkingDirectory(QString::fromStdString(dir_.string()));
        program_.start();
        if (!program_.waitForStarted(5000)) return std::nullopt;
        return WaitForWindow(QStringLiteral("^Qorvan$"), 15000);
    }

    // The answer file holds one record: the stage's picture, every plane.
    void ExpectPictureSaved() const {
        const fs::path answers = dir_ / "five.ans";
        ASSERT_TRUE(fs::exists(answers)) << "no answer file";
        ASSERT_EQ(fs::file_size(answers), static_cast<std::uintmax_t>(qor::puzzle::AnswerRecordSize));
        std::ifstream in(answers, std::ios::binary);
        auto record = std::make_unique<qor::puzzle::PlaneAnswer[]>(3);
        in.read(reinterpret_cast<char*>(record.get()), qor::puzzle::AnswerRecordSize);
        for (int p = 0; p < 3; ++p)
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y) {
                    bool filled = false;
                    for (const Cell& c : kPicture) filled |= c.plane == p && c.x == x && c.y == y;
                    EXPECT_EQ(record[p].Cells[x][y], filled ? 1 : 0) << p << " " << x << "," << y;
                }
    }

    qortest::TempFolder folder_{"qor-playthrough"};
    const fs::path dir_ = folder_.Path();
    QProcess program_;
};

TEST_F(Playthrough, PlayToCompletionExitAndFindTheMarksAgain) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) {
        return GridOrigin(shot) && AreaOf(shot, 0x0000FF) && AreaOf(shot, 0x00FF00) && AreaOf(shot, 0xFF0000);
    });
    const auto origin = GridOrigin(first);
    ASSERT_TRUE(origin) << "no grid on screen";
    const QRgb selectorColours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    QPoint selectors[3];
    for (int p = 0; p < 3; ++p) {
        const auto area = AreaOf(first, selectorColours[p]);
        ASSERT_TRUE(area) << "no plane selector " << p;
        selectors[p] = area->center();
    }

    for (int p = 0; p < 3; ++p) {
        ClickAt(selectors[p]);
        for (const Cell& c : kPicture)
            if (c.plane == p) ClickAt(*origin + QPoint(c.x * CS + CS / 2, c.y * CS + CS / 2));
    }
    // The last click finishes the only (so the last) stage: two boxes.
    ASSERT_TRUE(DismissBox(QStringLiteral("完成!!"))) << "no completion box";
    ASSERT_TRUE(DismissBox(QStringLiteral("OK!!"))) << "no closing box";

    ExitFromTheKeyboard(*window);
    ASSERT_TRUE(program_.waitForFinished(10000)) << "Exit did not end the program";

    ExpectPictureSaved();

    // Started again, the red plane shows its marks from the answer file.
    ASSERT_TRUE(StartProgram());
    const auto redAt = [](const QImage& shot, int x) {
        const auto o = GridOrigin(shot);
        return o && (shot.pixel(*o + QPoint(x * CS + 6, 6)) & 0xFFFFFF) == 0xFF0000u;
    };
    const QImage again = WaitForScreen([&](const QImage& shot) { return redAt(shot, 0) && redAt(shot, 1); });
    const auto origin2 = GridOrigin(again);
    ASSERT_TRUE(origin2);
    EXPECT_EQ(again.pixel(*origin2 + QPoint(6, 6)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(again.pixel(*origin2 + QPoint(CS + 6, 6)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(again.pixel(*origin2 + QPoint(2 * CS + 6, 6)) & 0xFFFFFF, 0x000000u);
}

// Finishing a stage with a left click opens the completion box inside the
// press; the box takes the button's release.  Dismissed with the mouse, the
// boxes leave no drag behind: moving over the grid with no button held
// changes no cell and brings no box back.
TEST_F(Playthrough, NoDragOutlivesTheCompletionBoxes) {
    // Every cell of the picture is filled but red (1, 0).
    auto record = std::make_unique<qor::puzzle::PlaneAnswer[]>(3);
    for (const Cell& c : kPicture)
        if (!(c.plane == 0 && c.x == 1 && c.y == 0)) record[c.plane].Cells[c.x][c.y] = 1;
    std::ofstream(dir_ / "five.ans", std::ios::binary).write(reinterpret_cast<const char*>(record.get()), qor::puzzle::AnswerRecordSize);

    ASSERT_TRUE(StartProgram()) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) {
        const auto o = GridOrigin(shot);
        return o && (shot.pixel(*o + QPoint(6, 6)) & 0xFFFFFF) == 0xFF0000u;
    });
    const auto origin = GridOrigin(first);
    ASSERT_TRUE(origin) << "no grid on screen";
    ClickAt(*origin + QPoint(CS + CS / 2, CS / 2));
    ASSERT_TRUE(ClickBoxButton(QStringLiteral("完成!!"))) << "no completion box, or it stayed";
    ASSERT_TRUE(ClickBoxButton(QStringLiteral("OK!!"))) << "no closing box, or it stayed";

    const QImage before = Screen().copy(QRect(*origin, QSize(5 * CS, 5 * CS)));
    for (int y = 0; y < 5; ++y)
        for (const int x : {0, 2, 4}) {
            Xdotool({QStringLiteral("mousemove"), QString::number(origin->x() + x * CS + CS / 2),
                     QString::number(origin->y() + y * CS + CS / 2)});
            QThread::msleep(30);
        }
    EXPECT_FALSE(WaitForWindow(QStringLiteral("^完成!!$"), 2000)) << "the completion box came back";
    EXPECT_EQ(Screen().copy(QRect(*origin, QSize(5 * CS, 5 * CS))), before) << "a cell changed";
}

// The hint key in a real window: red's row 1 has no runs, so its cells get
// the hint's yellow ring and its reason a line along the board's bottom.
// The key is held past the server's repeat delay: its repeats keep the hint.
// The next key takes both away and leaves the cells as they were.
TEST_F(Playthrough, HintKeyShowsAStepUntilTheNextKey) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) { return GridOrigin(shot) && AreaOf(shot, 0xFF0000); });
    const auto origin = GridOrigin(first);
    ASSERT_TRUE(origin) << "no grid on screen";
    const QRect grid(*origin, QSize(5 * CS, 5 * CS));
    const QImage before = first.copy(grid);
    const auto ringAt = [&](const QImage& shot, int x, int y) { return shot.pixel(*origin + QPoint(x * CS, y * CS)) & 0xFFFFFF; };
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
    Xdotool({QStringLiteral("keydown"), QStringLiteral("h")});
    QThread::msleep(1500);
    Xdotool({QStringLiteral("keyup"), QStringLiteral("h")});
    QThread::msleep(400);   // the release settles
    const QImage shown = WaitForScreen([&](const QImage& shot) { return ringAt(shot, 0, 1) == 0xFFFF00u; });
    EXPECT_EQ(ringAt(shown, 0, 1), 0xFFFF00u) << "no hint over the row";
    EXPECT_EQ(ringAt(shown, 4, 1), 0xFFFF00u);
    EXPECT_EQ(ringAt(shown, 0, 2), 0x000000u);
    EXPECT_TRUE(AreaOf(shown, 0xFFFFE1)) << "no line with the reason";

    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    const QImage after = WaitForScreen([&](const QImage& shot) { return shot.copy(grid) == before && !AreaOf(shot, 0xFFFFE1); });
    EXPECT_EQ(after.copy(grid), before) << "the hint stayed on the cells";
    EXPECT_FALSE(AreaOf(after, 0xFFFFE1)) << "the reason's line stayed";
}

// The keyboard alone: the cursor keys, Space held over a run and pressed
// alone, the plane keys, and the menu's access keys for Exit; no pointer.
TEST_F(Playthrough, KeyboardAloneFinishesTheStage) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) { return GridOrigin(shot) && AreaOf(shot, 0xFF0000); });
    const auto origin = GridOrigin(first);
    ASSERT_TRUE(origin) << "no grid on screen";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
    const auto keys = [](const QString& line) {
        Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + line.split(QLatin1Char(' ')));
        QThread::msleep(200);
    };
    const auto cellAt = [&](const QImage& shot, int x, int y, int dx) { return shot.pixel(*origin + QPoint(x * CS + dx, y * CS + dx)) & 0xFFFFFF; };

    // Red: the cursor shown on the top-left cell, Space held across two cells.
    keys(QStringLiteral("1 ctrl+Home"));
    Xdotool({QStringLiteral("keydown"), QStringLiteral("space")});
    QThread::msleep(100);
    keys(QStringLiteral("Right"));
    Xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
    QThread::msleep(200);
    const QImage red = WaitForScreen([&](const QImage& shot) { return cellAt(shot, 0, 0, 6) == 0xFF0000u && cellAt(shot, 1, 0, 6) == 0xFF0000u; });
    EXPECT_EQ(cellAt(red, 0, 0, 6), 0xFF0000u);
    EXPECT_EQ(cellAt(red, 1, 0, 6), 0xFF0000u);
    EXPECT_EQ(cellAt(red, 1, 0, 0), 0xFFFFFFu) << "no cursor frame on the cell";
    EXPECT_EQ(cellAt(red, 0, 0, 0), 0xFF0000u) << "a frame left behind";
    // Green, then blue; the last Space finishes the only stage.
    keys(QStringLiteral("2 Down Down Right space"));
    keys(QStringLiteral("3 End Down space Down space"));
    ASSERT_TRUE(DismissBox(QStringLiteral("完成!!"))) << "no completion box";
    ASSERT_TRUE(DismissBox(QStringLiteral("OK!!"))) << "no closing box";

    const QImage done = WaitForScreen([&](const QImage& shot) { return cellAt(shot, 4, 4, 6) == 0x0000FFu; });
    EXPECT_EQ(cellAt(done, 4, 4, 6), 0x0000FFu);
    EXPECT_EQ(cellAt(done, 4, 4, 0), 0xFFFFFFu) << "no cursor frame on the last cell";

    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
    keys(QStringLiteral("alt+g"));
    keys(QStringLiteral("x"));
    ASSERT_TRUE(program_.waitForFinished(10000)) << "Exit did not end the program";
    ExpectPictureSaved();
}

// The stage overview from its key: the marks of stage 1 are saved and the
// stage chosen with the arrow keys and Enter shows with its saved marks.
TEST_F(Playthrough, OverviewKeyGoesToAStage) {
    // Three 5 x 5 stages; stage 3's saved marks fill its red cell (2, 0).
    std::ofstream(dir_ / "three.qor", std::ios::binary) << qortest::StageFileText(3);
    auto marks = std::make_unique<qor::puzzle::PuzzleState>();
    marks->Answer[0].Cells[2][0] = qor::puzzle::cvFilled;
    qortest::WriteBytes(dir_ / "three.ans", std::string(2 * qor::puzzle::AnswerRecordSize, '\0') + qortest::MarksImage(*marks));

    const auto window = StartProgram("three.qor");
    ASSERT_TRUE(window) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) { return GridOrigin(shot).has_value(); });
    const auto origin = GridOrigin(first);
    ASSERT_TRUE(origin) << "no grid on screen";
    ClickAt(*origin + QPoint(CS / 2, 4 * CS + CS / 2));   // red (0, 4) on stage 1

    const auto overview = KeyOpens(*window, QStringLiteral("l"), QStringLiteral("ステージ一覧"));
    ASSERT_TRUE(overview) << "no stage overview";
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitGone(*overview, 5000)) << "the overview stayed";

    const auto redAt = [&](const QImage& shot, int x, int y) {
        return (shot.pixel(*origin + QPoint(x * CS + 6, y * CS + 6)) & 0xFFFFFF) == 0xFF0000u;
    };
    const QImage third = WaitForScreen([&](const QImage& shot) { return redAt(shot, 2, 0); });
    EXPECT_TRUE(redAt(third, 2, 0)) << "stage 3's saved mark is not shown";
    EXPECT_FALSE(redAt(third, 0, 4)) << "stage 1's mark is still shown";
    EXPECT_EQ(qortest::StoredCell(dir_ / "three.ans", 1, 0, 0, 4), qor::puzzle::cvFilled) << "stage 1's mark was not saved";
}

// A menu used from the keyboard gives the keys back once it has closed: a
// command chosen with Enter, Escape until no menu is highlighted, a click
// elsewhere, Alt pressed twice.  Then H shows the hint (its ring on red's
// empty row 1) and opens no menu, L opens the overview, and the plane keys
// select their planes (each shows its saved mark).  Alt alone highlights the
// menu bar, whose access key H then opens the help menu, as the desktop has
// it.
TEST_F(Playthrough, KeysAreTheGamesOnceAMenuHasClosed) {
    auto record = std::make_unique<qor::puzzle::PlaneAnswer[]>(3);
    record[1].Cells[2][2] = record[2].Cells[4][4] = qor::puzzle::cvFilled;
    std::ofstream(dir_ / "five.ans", std::ios::binary).write(reinterpret_cast<const char*>(record.get()), qor::puzzle::AnswerRecordSize);
    const auto window = StartProgram();
    ASSERT_TRUE(window) << "the main window did not appear";
    const auto origin = GridOrigin(WaitForScreen([](const QImage& shot) { return GridOrigin(shot) && AreaOf(shot, 0xFF0000); }));
    ASSERT_TRUE(origin) << "no grid on screen";
    const auto cellAt = [&](const QImage& shot, int x, int y, int d) { return shot.pixel(*origin + QPoint(x * CS + d, y * CS + d)) & 0xFFFFFF; };
    const auto keys = [](const QString& line) {
        Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + line.split(QLatin1Char(' ')));
        QThread::msleep(300);
    };
    const QPoint away = *origin + QPoint(5 * CS + 200, 5 * CS + 100);   // the client area, off the board
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});

    const struct { const char* menu; const char* then; } cases[] = {
        {"alt+e Return", "h"},   // 消去: the red plane has no marks to erase
        {"alt+g Escape Escape", "h"},
        {"alt+d Escape Escape", "l"},
        {"alt+h Escape Escape", "2"},
        {"alt+e", "3"},           // closed by a click elsewhere
        {"alt Escape", "h"},
        {"alt alt", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + ", then " + c.then);
        keys(QString::fromLatin1(c.menu));
        if (std::string(c.menu) == "alt+e") {
            ASSERT_EQ(ShownWindows().size(), 2) << "the edit menu did not open";
            ClickAt(away);
        }
        ASSERT_EQ(ShownWindows().size(), 1) << "a menu stayed open";
        keys(QString::fromLatin1(c.then));
        switch (c.then[0]) {
        case 'h': {
            const QImage shot = WaitForScreen([&](const QImage& s) { return cellAt(s, 0, 1, 0) == 0xFFFF00u; }, 3000);
            EXPECT_EQ(cellAt(shot, 0, 1, 0), 0xFFFF00u) << "no hint";
            EXPECT_EQ(ShownWindows().size(), 1) << "H opened a menu";
            break;
        }
        case 'l': {
            const auto overview = WaitForWindow(QStringLiteral("^ステージ一覧$"), 5000);
            ASSERT_TRUE(overview) << "no stage overview";
            Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *overview});
            keys(QStringLiteral("Escape"));
            ASSERT_TRUE(WaitGone(*overview, 5000));
            Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
            break;
        }
        default: {
            const int plane = c.then[0] - '1';
            const QPoint mark[] = {{0, 0}, {2, 2}, {4, 4}};
            const QRgb colour[] = {0x000000, 0x00FF00, 0x0000FF};   // red's own cell is blank
            const QImage shot = WaitForScreen([&](const QImage& s) { return cellAt(s, mark[plane].x(), mark[plane].y(), 6) == colour[plane]; }, 3000);
            EXPECT_EQ(cellAt(shot, mark[plane].x(), mark[plane].y(), 6), colour[plane]) << "the plane key did not select its plane";
            EXPECT_EQ(ShownWindows().size(), 1);
            keys(QStringLiteral("1"));
            break;
        }
        }
        keys(QStringLiteral("Escape"));   // takes a hint away
    }

    keys(QStringLiteral("alt h"));   // Alt alone highlights the menu bar: H is its access key
    EXPECT_EQ(ShownWindows().size(), 2) << "Alt and H opened no menu";
    keys(QStringLiteral("Escape Escape h"));
    EXPECT_EQ(ShownWindows().size(), 1) << "H opened a menu";
    const QImage shot = WaitForScreen([&](const QImage& s) { return cellAt(s, 0, 1, 0) == 0xFFFF00u; }, 3000);
    EXPECT_EQ(cellAt(shot, 0, 1, 0), 0xFFFF00u) << "no hint";
}

// The grid of a 45 x 40 stage at cell size 14 on screen: its lines of every
// tenth row are green runs 630 pixels long; the grid's top-left corner from
// the lowest, or nothing when fewer than the four show.
std::optional<QPoint> LargeGridOrigin(const QImage& shot) {
    std::vector<QPoint> lines;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = (shot.pixel(x, y) & 0xFFFFFF) == 0x008000 ? run + 1 : 0;
            if (run == 45 * CS) {
                lines.push_back(QPoint(x - run + 1, y));
                break;
            }
        }
    }
    if (lines.size() != 4) return std::nullopt;
    return lines.back() - QPoint(0, 40 * CS - 1);
}

// F on a 45 x 40 stage in the first window: the window and cell size that
// show the whole board, its clue areas too.
TEST_F(Playthrough, FitKeyShowsALargeBoardWhole) {
    auto picture = std::make_unique<qor::puzzle::StagePicture>();
    for (int x = 0; x < 45; ++x)
        for (int y = 0; y < 40; ++y) picture->Planes[0][x][y] = (x * 7 + y * 3) % 5 == 0;
    std::ofstream(dir_ / "large.qor", std::ios::binary)
        << qor::puzzle::FormatStageHeader(9, 8, 0) + qor::puzzle::FormatStageRecord(1, "LARGE", *picture);
    const auto window = StartProgram("large.qor");
    ASSERT_TRUE(window) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) { return AreaOf(shot, 0xFF0000).has_value(); });
    EXPECT_FALSE(LargeGridOrigin(first)) << "the first window already shows the whole grid";

    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
    Xdotool({QStringLiteral("key"), QStringLiteral("f")});
    const QImage shot = WaitForScreen([](const QImage& s) { return LargeGridOrigin(s).has_value(); });
    const auto origin = LargeGridOrigin(shot);
    ASSERT_TRUE(origin) << "the grid is not whole on screen";
    const auto white = [&](QPoint at) { return shot.rect().contains(at) && (shot.pixel(at) & 0xFFFFFF) == 0xFFFFFFu; };
    EXPECT_TRUE(white(*origin + QPoint(3, -20 * CS - 1 + 3))) << "the column clues' top row is not on screen";
    EXPECT_TRUE(white(*origin + QPoint(-23 * CS - 1 + 3, 3))) << "the row clues' left column is not on screen";
}

// Left on stage 3 of a pack and ended; the next start's dialog offers that
// pack, and Enter continues on stage 3 with its saved mark.
TEST_F(Playthrough, StartUpContinuesOnTheStageLeft) {
    const fs::path packs = dir_ / "Data";   // the dialog opens in the working folder's Data/
    fs::create_directories(packs);
    std::ofstream(packs / "three.qor", std::ios::binary) << qortest::StageFileText(3);
    auto marks = std::make_unique<qor::puzzle::PuzzleState>();
    marks->Answer[0].Cells[2][0] = qor::puzzle::cvFilled;
    qortest::WriteBytes(packs / "three.ans", std::string(2 * qor::puzzle::AnswerRecordSize, '\0') + qortest::MarksImage(*marks));

    auto window = StartProgram("Data/three.qor");
    ASSERT_TRUE(window) << "the main window did not appear";
    WaitForScreen([](const QImage& shot) { return GridOrigin(shot).has_value(); });
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Next"), QStringLiteral("Next")});
    QThread::msleep(300);
    ExitFromTheKeyboard(*window);
    ASSERT_TRUE(program_.waitForFinished(10000)) << "Exit did not end the program";

    program_.setArguments({});
    program_.start();
    ASSERT_TRUE(program_.waitForStarted(5000));
    const auto dialog = WaitForWindow(QStringLiteral("^DataLoad$"), 15000);
    ASSERT_TRUE(dialog) << "no start-up dialog";
    QThread::msleep(500);
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *dialog});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    window = WaitForWindow(QStringLiteral("^Qorvan$"), 15000);
    ASSERT_TRUE(window) << "the main window did not appear";
    const QImage first = WaitForScreen([](const QImage& shot) { return GridOrigin(shot).has_value(); });
    const auto origin = GridOrigin(first);
    ASSERT_TRUE(origin) << "no grid on screen";
    const auto redAt = [&](const QImage& shot, int x, int y) {
        return (shot.pixel(*origin + QPoint(x * CS + 6, y * CS + 6)) & 0xFFFFFF) == 0xFF0000u;
    };
    const QImage third = WaitForScreen([&](const QImage& shot) { return redAt(shot, 2, 0); });
    EXPECT_TRUE(redAt(third, 2, 0)) << "not stage 3 with its saved mark";
}

// A new pack from the overview with the keys alone: N opens 「新しいパック」,
// Enter makes a pack of the shown defaults into the player's own packs
// folder, and the overview then lists and shows it: Enter there plays its
// stage, whose marks Exit saves beside the new pack.
TEST_F(Playthrough, NewPackFromTheOverviewIsListedAndPlayed) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << "the main window did not appear";
    WaitForScreen([](const QImage& shot) { return GridOrigin(shot).has_value(); });
    const auto overview = KeyOpens(*window, QStringLiteral("l"), QStringLiteral("ステージ一覧"));
    ASSERT_TRUE(overview) << "no stage overview";
    const auto newPack = KeyOpens(*overview, QStringLiteral("n"), QStringLiteral("新しいパック"));
    ASSERT_TRUE(newPack) << "no new-pack window";
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitGone(*newPack, 90000)) << "the pack was not made";

    const fs::path own = dir_ / "data" / "qorvan2" / "MyPacks";
    std::vector<fs::path> made;
    for (const auto& e : fs::directory_iterator(own)) made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u) << "not one file in the player's own packs";
    EXPECT_EQ(made[0].extension(), ".qor");

    QThread::msleep(300);
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *overview});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitGone(*overview, 5000)) << "the overview stayed";
    QThread::msleep(300);
    ExitFromTheKeyboard(*window);
    ASSERT_TRUE(program_.waitForFinished(10000)) << "Exit did not end the program";
    fs::path answers = made[0];
    EXPECT_TRUE(fs::exists(answers.replace_extension(".ans"))) << "the new pack's stage was not the one played";
}

// Keys held as a player holds them, long enough for the X server's own key
// repeat to start (after about 0.66 s): Space and X held alone on blank
// cells mark each once, and runs held over 2 s, whose key repeats before the
// first arrow, mark every cell entered once.
// The green plane is marked so that the stage is never finished.
TEST_F(Playthrough, HeldKeysCountOncePastTheKeyRepeat) {
    const auto window = StartProgram();
    ASSERT_TRUE(window) << "the main window did not appear";
    ASSERT_TRUE(GridOrigin(WaitForScreen([](const QImage& shot) { return GridOrigin(shot) && AreaOf(shot, 0xFF0000); })))
        << "no grid on screen";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window});
    const auto keys = [](const QString& line) {
        Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + line.split(QLatin1Char(' ')));
        QThread::msleep(100);
    };
    // The key held for `ms`; the keys of `during` pressed one by one from 1 s
    // on, once the server repeats the held key, to the end of the hold.
    const auto hold = [](const QString& key, int ms, const QString& during = QString()) {
        Xdotool({QStringLiteral("keydown"), key});
        QElapsedTimer held;
        held.start();
        const QStringList steps = during.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int n = 0; n < steps.size(); ++n) {
            QThread::msleep(std::max<qint64>(0, 1000 + n * (ms - 1000) / steps.size() - held.elapsed()));
            Xdotool({QStringLiteral("key"), steps[n]});
        }
        QThread::msleep(std::max<qint64>(0, ms - held.elapsed()));
        Xdotool({QStringLiteral("keyup"), key});
        QThread::msleep(100);
    };
    const QString space = QStringLiteral("space"), x = QStringLiteral("x");

    std::int32_t expected[5][5] = {};   // [x][y] of the green plane
    int holds = 0, runs = 0;
    keys(QStringLiteral("2 ctrl+Home"));   // the cursor shown on the top-left cell
    for (const QPoint cell : {QPoint(0, 0), QPoint(2, 0), QPoint(4, 0), QPoint(1, 1), QPoint(3, 1)}) {
        keys((QStringLiteral("Home Up Up") + QStringLiteral(" Down").repeated(cell.y()) + QStringLiteral(" Right").repeated(cell.x())));
        hold(space, 1500);
        expected[cell.x()][cell.y()] = qor::puzzle::cvFilled;
        ++holds;
    }
    keys(QStringLiteral("Down Home"));   // (0, 2), blank: crossed by X held alone
    hold(x, 1500);
    expected[0][2] = qor::puzzle::cvCross;
    ++holds;
    keys(QStringLiteral("Down"));   // row 3 filled by Space, row 4 crossed by X
    hold(space, 2400, QStringLiteral("Right Right Right Right"));
    keys(QStringLiteral("Down Home"));
    hold(x, 2400, QStringLiteral("Right Right Right Right"));
    for (int c = 0; c < 5; ++c) {
        expected[c][3] = qor::puzzle::cvFilled;
        expected[c][4] = qor::puzzle::cvCross;
    }
    runs = 2;

    keys(QStringLiteral("alt+g"));
    keys(x);
    ASSERT_TRUE(program_.waitForFinished(10000)) << "Exit did not end the program";
    const fs::path answers = dir_ / "five.ans";
    ASSERT_TRUE(fs::exists(answers)) << "no answer file";
    std::ifstream in(answers, std::ios::binary);
    auto record = std::make_unique<qor::puzzle::PlaneAnswer[]>(3);
    in.read(reinterpret_cast<char*>(record.get()), qor::puzzle::AnswerRecordSize);
    ASSERT_TRUE(in) << "the answer file holds no whole record";
    int wrong = 0;
    std::string wrongCells;
    for (int p = 0; p < 3; ++p)
        for (int cx = 0; cx < 5; ++cx)
            for (int cy = 0; cy < 5; ++cy) {
                const std::int32_t want = p == 1 ? expected[cx][cy] : qor::puzzle::cvBlank;
                if (record[p].Cells[cx][cy] == want) continue;
                ++wrong;
                wrongCells += " plane " + std::to_string(p) + " (" + std::to_string(cx) + "," + std::to_string(cy) + ") " +
                              std::to_string(record[p].Cells[cx][cy]) + " for " + std::to_string(want) + ";";
            }
    std::printf("held keys: %d holds and %d runs tried, %d marks wrong\n", holds, runs, wrong);
    EXPECT_EQ(wrong, 0) << wrongCells;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
