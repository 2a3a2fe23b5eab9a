// Checks from a screenshot that the running game shows the default board
// where the layout puts it.  Two uses:
//   screen_board_check --write-stage FILE   writes a 35 x 20 stage whose
//       only filled cell is the red plane's last one: blank marks show the
//       default board's look (clue numbers only beside the last row and
//       column), and the stage is never finished by blank marks;
//   screen_board_check --check PNG           grabs the whole screen until the
//       board appears (or 20 s pass), saves the picture and checks it.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <optional>

#include "puzzle/StageWriter.h"

namespace {

constexpr QRgb Black = 0x000000, Silver = 0xC0C0C0, Olive = 0x808000, Green = 0x008000, White = 0xFFFFFF;

QRgb At(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0xFF000001;   // never a colour
    return image.pixel(x, y) & 0xFFFFFF;
}

// The grid's top-left pixel: black, with the 35-column line pattern to its
// right, the bottom edge below and the one-pixel silver gap left and above.
bool IsGridOrigin(const QImage& s, int x, int y) {
    return At(s, x, y) == Black && At(s, x - 1, y) == Silver && At(s, x, y - 1) == Silver &&
           At(s, x + 13, y) == Silver && At(s, x + 69, y) == Olive && At(s, x + 139, y) == Green &&
           At(s, x + 489, y) == Olive && At(s, x + 490, y) == Silver && At(s, x, y + 279) == Green &&
           At(s, x, y + 280) == Silver;
}

std::optional<QPoint> FindGrid(const QImage& shot) {
    for (int y = 1; y < shot.height(); ++y)
        for (int x = 1; x < shot.width(); ++x)
            if (IsGridOrigin(shot, x, y)) return QPoint(x, y);
    return std::nullopt;
}

int Fail(const char* what, QPoint at) {
    std::fprintf(stderr, "screen check failed: %s (near %d, %d)\n", what, at.x(), at.y());
    return 1;
}

// The board relative to the grid, and the client panel around it.
int CheckBoard(const QImage& s, QPoint grid) {
    const int gx = grid.x(), gy = grid.y();
    // Column clues 141 pixels above the grid (140 high and the gap), row
    // clues 253 to its left (252 wide and the gap); both white with lines.
    if (At(s, gx + 5, gy - 141 + 5) != White || At(s, gx + 5, gy - 142) != Silver || At(s, gx + 5, gy - 2) != Silver)
        return Fail("column clues not above the grid", grid);
    if (At(s, gx - 253 + 5, gy + 5) != White || At(s, gx - 254, gy + 5) != Silver || At(s, gx - 2, gy + 5) != Silver)
        return Fail("row clues not left of the grid", grid);
    // The client panel: 792 x 527 with the grid at (271, 194) in it.
    const int px = gx - 271, py = gy - 194;
    const QPoint panel(px, py);
    if (At(s, px, py + 300) != Silver || At(s, px - 1, py + 300) == Silver) return Fail("panel's left edge", panel);
    if (At(s, px + 791, py + 300) != Silver || At(s, px + 792, py + 300) == Silver)
        return Fail("panel's right edge", panel);
    if (At(s, px + 400, py) != Silver || At(s, px + 400, py - 1) == Silver) return Fail("panel's top edge", panel);
    if (At(s, px + 400, py + 526) != Silver || At(s, px + 400, py + 527) == Silver)
        return Fail("panel's bottom edge", panel);
    std::printf("board found: panel at (%d, %d), grid at (%d, %d)\n", px, py, gx, gy);
    return 0;
}

int Check(const char* pngPath) {
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    while (clock.elapsed() < 20000) {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (const auto grid = FindGrid(shot)) {
            QThread::msleep(300);   // let the rest of the window paint
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            shot.save(QString::fromLocal8Bit(pngPath));
            return CheckBoard(shot, *grid);
        }
        QThread::msleep(200);
    }
    shot.save(QString::fromLocal8Bit(pngPath));
    std::fprintf(stderr, "screen check failed: no board on screen\n");
    return 1;
}

int WriteStage(const char* path) {
    qor::puzzle::StagePicture picture;
    picture.Planes[0][34][19] = 1;
    std::ofstream out(path, std::ios::binary);
    out << qor::puzzle::FormatStageHeader(7, 4, 0) << qor::puzzle::FormatStageRecord(1, "SCREEN", picture);
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-stage") return WriteStage(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--check") {
        QGuiApplication application(argc, argv);
        return Check(argv[2]);
    }
    std::fprintf(stderr, "usage: %s --write-stage FILE | --check PNG\n", argv[0]);
    return 2;
}
