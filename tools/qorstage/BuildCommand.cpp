// build -o OUT.qor [--narrow] [--repair[=N]] IMAGE.png[=TITLE]...: one
// stage per image; with --repair each picture is first recoloured in at most
// N cells so that every plane is unique and solvable without a guess.
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "stagekit/AtomicFile.h"
#include "qorstage/Commands.h"
#include "stagekit/PictureImage.h"
#include "stagekit/Repair.h"
#include "stagekit/StagePlanes.h"
#include "stagekit/StageTitle.h"
#include "stagekit/ToolError.h"
#include "puzzle/StageWriter.h"

namespace qor::stagetool {
namespace {

// The cells --repair may change per stage when it names no number: a few
// cells are the usual need, and twenty changed cells already mark a picture
// the repair is spoiling rather than mending.
constexpr int DefaultRepairCells = 20;

struct BuildOptions {
    std::string Output;
    bool Narrow = false;
    std::optional<int> RepairCells;
    std::vector<std::string> Images;
};

BuildOptions ParseBuildArgs(const Args& args) {
    BuildOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) throw ToolError("build: -o needs the output file");
            o.Output = args[++i];
        } else if (args[i] == "--narrow") {
            o.Narrow = true;
        } else if (args[i] == "--repair") {
            o.RepairCells = DefaultRepairCells;
        } else if (args[i].starts_with("--repair=")) {
            o.RepairCells = ParseNumber(args[i].substr(9), "the number after --repair=",
                                        1, puzzle::MaxCols * puzzle::MaxRows);
        } else if (args[i].starts_with("-")) {
            throw ToolError("build: unknown option \"" + args[i] + "\"");
        } else {
            o.Images.push_back(args[i]);
        }
    }
    if (o.Output.empty()) throw ToolError("build: the output file is missing (-o OUT.qor)");
    if (o.Images.empty()) throw ToolError("build: no image given");
    return o;
}

struct ImageSpec {
    std::string Path;
    std::string Title;   // UTF-8
};

// "IMAGE.png=TITLE" or "IMAGE.png"; an existing file whose name holds "="
// is taken whole.  The default title is the file name without extension.
ImageSpec SplitImageSpec(const std::string& spec) {
    std::error_code ec;
    const auto eq = spec.find('=');
    if (eq == std::string::npos || std::filesystem::is_regular_file(spec, ec))
        return {spec, std::filesystem::path(spec).stem().string()};
    return {spec.substr(0, eq), spec.substr(eq + 1)};
}

void CheckSize(const Canvas& image, const std::string& path) {
    const bool ok = image.Width() % 5 == 0 && image.Height() % 5 == 0 && image.Width() >= 5 && image.Height() >= 5;
    if (!ok)
        FailOn(path, "the image is " + std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
                         "; width and height must be multiples of 5 from 5 x 5 up to 45 x 40");
}

// Repairs the picture of stage `number`, writing a line per changed cell
// to `out`; returns how many there are.
int Repair(Canvas& picture, int number, int cells, const std::string& path, std::ostream& out) {
    RepairLimits limits;
    limits.MaxChanges = cells;
    const RepairResult r = RepairStage(picture, limits);
    if (r.FailedPlane)
        FailOn(path, "stage " + std::to_string(number) + ": the " + PlaneNames[*r.FailedPlane] + " plane " + r.Why +
                         " (--repair=" + std::to_string(cells) + ")");
    for (const CellChange& c : r.Changes)
        out << "stage " << number << ": x " << c.At.X << ", y " << c.At.Y << ": " << ColourName(c.Old) << " -> "
            << ColourName(c.New) << '\n';
    return static_cast<int>(r.Changes.size());
}

}  // namespace

int RunBuild(const Args& args, std::ostream& out) {
    const BuildOptions options = ParseBuildArgs(args);
    std::string header;
    std::string records;
    int width = 0, height = 0, number = 0, changed = 0;
    std::ostringstream repairs;   // printed once the file is written
    for (const std::string& spec : options.Images) {
        const ImageSpec image = SplitImageSpec(spec);
        const std::string title = StageTitleBytes(image.Title, image.Path);
        Canvas picture = ReadPictureImage(image.Path);
        CheckSize(picture, image.Path);
        if (header.empty()) {
            width = picture.Width();
            height = picture.Height();
            header = puzzle::FormatStageHeader(width / 5, height / 5, options.Narrow ? 1 : 0);
        } else if (picture.Width() != width || picture.Height() != height) {
            FailOn(image.Path, "the image is " + std::to_string(picture.Width()) + " x " +
                                   std::to_string(picture.Height()) + " but the first is " + std::to_string(width) +
                                   " x " + std::to_string(height) + "; all stages of a file have one size");
        }
        ++number;
        if (options.RepairCells) changed += Repair(picture, number, *options.RepairCells, image.Path, repairs);
        records += puzzle::FormatStageRecord(number, title, picture.ToStagePicture());
    }
    WriteFileAtomically(options.Output, header + records);
    out << repairs.str();
    out << options.Output << ": " << options.Images.size() << " stages of " << width << " x " << height
        << (options.Narrow ? ", narrow preview" : "");
    if (options.RepairCells) out << ", " << changed << (changed == 1 ? " cell" : " cells") << " recoloured";
    out << '\n';
    return ExitOk;
}

}  // namespace qor::stagetool
