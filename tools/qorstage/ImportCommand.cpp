// import FILE... -o PACK.qor [--budget SECONDS]:
// the puzzles of webpbn XML and .non files as stages.  Stages of one size
// go into PACK.qor; of several sizes into PACK-WxH.qor each.  Beside each
// pack PACK.credits.txt names every stage's title, author and licence.  The
// report (in the game's words, the same as the game's import shows) lists
// each puzzle left out with its reason.  Exit 0 when every puzzle became a
// stage, 1 when some did not (nothing is written when none did), 2 when a
// file cannot be read (nothing is written).
#include <fstream>
#include <iterator>
#include <sstream>

#include "qorstage/Commands.h"
#include "stagekit/Import.h"
#include "stagekit/PackFiles.h"
#include "stagekit/ToolError.h"

namespace qor::stagetool {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) FailOn(path, "cannot open the file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) FailOn(path, "cannot read the file");
    return bytes.str();
}

std::string Stem(const std::string& output) {
    return output.size() > 4 && output.ends_with(".qor") ? output.substr(0, output.size() - 4) : output;
}

}  // namespace

int RunImport(const Args& args, std::ostream& out) {
    std::string output;
    long probes = ImportProbes;
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--budget") {
            if (i + 1 >= args.size()) throw ToolError("import: " + args[i] + " needs a value");
            if (args[i] == "-o") output = args[++i];
            else probes = static_cast<long>(ParseSeconds(args[++i]) * 1'000'000) + 1;
        } else {
            files.emplace_back(args[i], ReadWhole(args[i]));
        }
    }
    if (output.empty()) throw ToolError("import: the output file is missing (-o PACK.qor)");
    if (files.empty()) throw ToolError("import: no puzzle file given");
    const ImportResult result = ImportFiles(files, probes);
    const std::vector<ImportedPack> packs = PacksOfImport(result.Stages);
    std::vector<std::pair<std::string, std::string>> written;
    std::vector<std::string> names;
    for (const ImportedPack& pack : packs) {
        const std::string stem = packs.size() == 1 ? Stem(output)
                                                   : Stem(output) + "-" + std::to_string(pack.Width) + "x" + std::to_string(pack.Height);
        written.emplace_back(stem + ".qor", pack.StageText);
        written.emplace_back(stem + ".credits.txt", pack.Credits);
        names.push_back(stem + ".qor");
    }
    WriteFilesAllOrNone(written);
    out << ImportReport(result, names);
    return result.Refused.empty() ? ExitOk : ExitNotUnique;
}

}  // namespace qor::stagetool
