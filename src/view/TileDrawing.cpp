#include "view/TileDrawing.h"

#include <algorithm>

#include "platform/Fonts.h"
#include "platform/TextStamps.h"
#include "view/Colours.h"
#include "view/PlayTime.h"
#include "view/Text.h"

namespace qor::view {
namespace {

using qor::platform::Surface;
using qor::puzzle::StageProgress;
using qor::puzzle::StageTile;

// The picture's area in the tile, and the line of text below it.
constexpr int PictureLeft = 10, PictureTop = 8, PictureWidth = 100, PictureHeight = 88;
constexpr int TextTop = 100, TextHeight = 20;

int TextWidth(const QString& face, int points, const QString& text) {
    // The family is named first: a stamp lives as long as the program, but a
    // reference returned from a call given a temporary looks dangling to GCC.
    const QString family = qor::platform::InstalledFamily(face);
    const auto& stamp = qor::platform::StampFor(family, qor::platform::PointsToPixels(points), text);
    int right = 0;
    for (const auto& run : stamp.Runs) right = std::max<int>(right, run.Right);
    return right;
}

// The picture at the largest whole cell size that fits the area, centred;
// a narrow stage's cells are half as wide as they are high, as in the
// preview.  Cells no plane lights are black.
void DrawPicture(Surface& tile, const StageTile& stage) {
    if (stage.ColCount <= 0 || stage.RowCount <= 0) return;
    int high = std::min(PictureHeight / stage.RowCount, (stage.Narrow ? 2 : 1) * PictureWidth / stage.ColCount);
    if (stage.Narrow) high -= high % 2;
    high = std::max(high, stage.Narrow ? 2 : 1);
    const int wide = stage.Narrow ? high / 2 : high;
    const int left = PictureLeft + (PictureWidth - wide * stage.ColCount) / 2;
    const int top = PictureTop + (PictureHeight - high * stage.RowCount) / 2;
    for (int y = 0; y < stage.RowCount; ++y)
        for (int x = 0; x < stage.ColCount; ++x) {
            const std::uint8_t lit = stage.Lit[static_cast<std::size_t>(y) * stage.ColCount + x];
            tile.BrushColor = MixColour(lit & 1, lit & 2, lit & 4);
            tile.FillRect(left + wide * x, top + high * y, left + wide * (x + 1), top + high * (y + 1));
        }
}

void DrawFrame(Surface& tile, qor::platform::TColor colour, int width) {
    tile.BrushColor = colour;
    tile.FillRect(0, 0, TileWidth, width);
    tile.FillRect(0, TileHeight - width, TileWidth, TileHeight);
    tile.FillRect(0, 0, width, TileHeight);
    tile.FillRect(TileWidth - width, 0, TileWidth, TileHeight);
}

// A run of text on the silver ground from `x` on the text line; returns
// where it ends.
int DrawText(Surface& tile, int x, const QString& text, qor::platform::TColor colour, qor::platform::TColor ground) {
    tile.FontName = qor::platform::FacePGothic;
    tile.FontSize = 9;
    tile.FontColor = colour;
    tile.BrushColor = ground;
    const int width = TextWidth(tile.FontName, tile.FontSize, text);
    tile.TextRect(x, TextTop, std::min(x + width + 2, TileWidth - 5), TextTop + TextHeight, x + 1, TextTop + 3, text);
    return x + width + 2;
}

// The best time's badge, right-aligned on the picture's last pixel rows,
// black on pale yellow with a grey rim so it reads over any picture.
void DrawRecordBadge(Surface& tile, const QString& text) {
    tile.FontName = qor::platform::FacePGothic;
    tile.FontSize = 9;
    const int width = TextWidth(tile.FontName, tile.FontSize, text) + 4;
    const int right = PictureLeft + PictureWidth, bottom = PictureTop + PictureHeight;
    const int left = right - width, top = bottom - 15;
    tile.BrushColor = qor::platform::clGray;
    tile.FillRect(left - 1, top - 1, right + 1, bottom + 1);
    tile.BrushColor = qor::platform::clNote;
    tile.FontColor = qor::platform::clBlack;
    tile.TextRect(left, top, right, bottom, left + 2, top + 1, text);
}

}  // namespace

QString TileRecordText(const TileRecord& record) {
    if (record.BestMs < 0) return QString();
    return (record.WithoutHints ? QStringLiteral("★") : QString()) + PlayTimeText(record.BestMs);
}

QString TileNumberText(const StageTile& stage, bool current) {
    return (current ? QStringLiteral("▶") : QString()) + QString::number(stage.StageNo);
}

void DrawStageTile(Surface& tile, const StageTile& stage, bool selected, bool current, const TileRecord& record) {
    tile.BrushColor = qor::platform::clSilver;
    tile.FillRect(0, 0, TileWidth, TileHeight);
    DrawFrame(tile, selected ? qor::platform::clBlue : qor::platform::clGray, selected ? 4 : 1);
    const QString number = TileNumberText(stage, current);
    if (stage.Progress == StageProgress::Untouched) {
        // Only the number, large, where the picture would be.
        tile.FontName = qor::platform::FaceGothic;
        tile.FontSize = 18;
        tile.FontColor = qor::platform::clBlack;
        tile.BrushColor = qor::platform::clSilver;
        const int width = TextWidth(tile.FontName, tile.FontSize, number);
        const int x = PictureLeft + (PictureWidth - width) / 2, y = PictureTop + PictureHeight / 2 - 14;
        tile.TextRect(x, y, x + width + 1, y + 32, x, y, number);
        return;
    }
    DrawPicture(tile, stage);
    int x = DrawText(tile, 8, number, qor::platform::clBlack, qor::platform::clSilver) + 4;
    if (stage.Progress == StageProgress::Begun)
        DrawText(tile, x, QStringLiteral("途中"), qor::platform::clBlack, qor::platform::clYellow);
    else
        DrawText(tile, x, FromCp932(stage.Title), qor::platform::clBlack, qor::platform::clSilver);
    if (stage.Progress == StageProgress::Finished && record.BestMs >= 0) DrawRecordBadge(tile, TileRecordText(record));
}

}  // namespace qor::view
