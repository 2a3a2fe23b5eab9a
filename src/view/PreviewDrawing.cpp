/*
 * Shows the player what has been solved: DrawPreview paints the picture in miniature, while
 * CompletionAnnouncements only builds the message texts and leaves showing them to its caller.
 */
#include "view/PreviewDrawing.h"

#include <cstring>

#include "view/Text.h"
#include "view/Colours.h"

namespace qor::view {
void DrawPreview(qor::platform::Surface& preview, const qor::puzzle::PuzzleState& state) {
    preview.BrushColor = qor::platform::clSilver;
    preview.FillRect(0, 0, PreviewWidth, PreviewHeight);
    const int s = state.PreviewScale;
    // Scale 3 gives cells of 6 x 6 pixels, or 3 x 6 for a narrow stage.
    const int cellWidth = state.PreviewNarrow != 0 ? s : 2 * s, cellHeight = 2 * s;
    for (int y = 0; y < state.RowCount; ++y) {
        for (int x = 0; x < state.ColCount; ++x) {
            preview.BrushColor = MixColour(qor::puzzle::PictureCellLit(state, 0, x, y), qor::puzzle::PictureCellLit(state, 1, x, y),
                                           qor::puzzle::PictureCellLit(state, 2, x, y));
            // No pixel is held back for lines, so neighbouring cells touch.
            preview.FillRect(cellWidth * x, cellHeight * y, cellWidth * x + cellWidth, cellHeight * y + cellHeight);
        }
    }
}

std::vector<Announcement> CompletionAnnouncements(const qor::puzzle::PuzzleState& state) {
    std::vector<Announcement> boxes;
    if (!qor::puzzle::AllSolved(state)) return boxes;
    // The length is capped at the array's size, so a title that fills it without a terminating
    // zero is not read past its end.
    const std::size_t titleLength = strnlen(state.StageTitle, sizeof state.StageTitle);
    boxes.push_back({FromCp932({state.StageTitle, titleLength}), QStringLiteral("完成!!")});
    if (state.StageNo >= state.StageCount) {
        boxes.push_back({QStringLiteral("終了です、お疲れ様でした。"), QStringLiteral("OK!!")});
    }
    return boxes;
}

}  // namespace qor::view
