/*
 * Gives the stage tool's tests pictures made from a colour function, the raw bytes of a file, and
 * a run of stagetool::RunTool inside the test process with both its streams caught in strings.
 */
#include "TestFiles.h"

#include "qorstage/Tool.h"

#include <QImage>
#include <fstream>
#include <sstream>

namespace qor::testing {

std::string WritePng(const std::filesystem::path& path, int w, int h, const std::function<QRgb(int, int)>& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, colour(x, y));
    image.save(QString::fromStdString(path.string()), "PNG");
    return path.string();
}

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, so sizes and offsets taken from the result hold; a
    // file that does not open gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = stagetool::RunTool(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace qor::testing
