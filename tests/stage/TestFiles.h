// Files for the tool's tests: a fresh folder per test and PNG pictures.
#pragma once

#include <QRgb>
#include <filesystem>
#include <functional>
#include <string>

namespace qor::testing {

// An empty folder of its own under the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name);

// Writes a w x h PNG whose pixel (x, y) is colour(x, y).
std::string WritePng(const std::filesystem::path& path, int w, int h, const std::function<QRgb(int, int)>& colour);

std::string ReadAll(const std::filesystem::path& path);

}  // namespace qor::testing
