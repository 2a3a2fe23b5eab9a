// Files for the tool's tests: PNG pictures, and reading a file back.
#pragma once

#include <QRgb>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qor::testing {

// Writes a w x h PNG whose pixel (x, y) is colour(x, y).
std::string WritePng(const std::filesystem::path& path, int w, int h, const std::function<QRgb(int, int)>& colour);

std::string ReadAll(const std::filesystem::path& path);

// The tool run in-process: its exit status and what it printed.
struct ToolRun {
    int status;
    std::string out, err;
};
ToolRun Tool(const std::vector<std::string>& args);

}  // namespace qor::testing
