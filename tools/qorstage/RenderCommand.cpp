// render FILE.qor N -o OUT.png [--scale S]: the stage's picture with the
// planes mixed as the combined view shows them.
#include <memory>

#include "stagekit/AtomicFile.h"
#include "qorstage/Commands.h"
#include "stagekit/PictureImage.h"
#include "stagekit/StagePlanes.h"
#include "stagekit/ToolError.h"

namespace qor::stagetool {

// Settles the whole command line before the stage is loaded, and writes the output file last,
// after the check for an empty picture.
int RunRender(const Args& args, std::ostream& out) {
    std::vector<std::string> positional;
    std::string output;
    int scale = 8;
    for (size_t i = 0; i < args.size(); ++i) {
        // The word after either option is taken as its value whatever it looks like, so an output
        // name may begin with a dash. When an option is repeated, the last value wins.
        if (args[i] == "-o" || args[i] == "--scale") {
            if (i + 1 >= args.size()) throw ToolError("render: " + args[i] + " needs a value");
            if (args[i] == "-o")
                output = args[++i];
            else
                scale = ParseNumber(args[++i], "the scale", 1, 64);
        } else if (args[i].starts_with("-")) {
            // A negative stage number such as -1 also ends here, since it begins with a dash.
            throw ToolError("render: unknown option \"" + args[i] + "\"");
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2 || output.empty()) throw ToolError("render: give FILE.qor N -o OUT.png");
    const auto state = LoadStageOrFail(positional[0], ParseNumber(positional[1], "the stage number", 1, 1 << 30));
    auto planes = std::make_unique<puzzle::StagePicture>();
    // Only the cells inside the stage's own columns and rows are copied, plane by plane, with the
    // same [plane][x][y] order on both sides.
    for (int p = 0; p < puzzle::PlaneCount; ++p)
        for (int x = 0; x < state->ColCount; ++x)
            for (int y = 0; y < state->RowCount; ++y) planes->Planes[p][x][y] = state->Solution[p][x][y];
    const Canvas image = Canvas::FromStagePicture(state->ColCount, state->RowCount, *planes);
    if (image.Width() == 0 || image.Height() == 0) FailOn(positional[0], "the stage has no cells to render");
    WriteFileAtomically(output, RenderPng(image, scale));
    // Reports the size in pixels, not cells: 45 x 40 cells at the default scale of 8 give 360 x
    // 320.
    out << output << ": " << image.Width() * scale << " x " << image.Height() * scale << " pixels\n";
    return ExitOk;
}

}  // namespace qor::stagetool
