/*
 * Works out clues from a goal grid and parses the small pieces of text, titles and colours, that
 * puzzle files contain.
 */
#include "stagekit/ForeignPuzzle.h"

#include <cctype>

namespace qor::stagekit {
namespace {

// Background cells end a run and so does a change of colour: 1 1 2 0 2 gives runs of 2 in colour
// 1, 1 in colour 2 and 1 in colour 2.
ColouredLine RunsOf(const std::vector<int>& cells) {
    ColouredLine line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == 0) continue;
        if (i > 0 && cells[i - 1] == cells[i] && !line.empty()) ++line.back().Length;
        else line.push_back({1, cells[i]});
    }
    return line;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

// The goal must hold Height rows of at least Width cells, as nothing here checks it.
void CluesOfGoal(const ForeignPuzzle& p, std::vector<ColouredLine>& rows, std::vector<ColouredLine>& cols) {
    rows.clear();
    cols.clear();
    for (int y = 0; y < p.Height; ++y) rows.push_back(RunsOf(p.Goal[y]));
    for (int x = 0; x < p.Width; ++x) {
        std::vector<int> column(p.Height);
        for (int y = 0; y < p.Height; ++y) column[y] = p.Goal[y][x];
        cols.push_back(RunsOf(column));
    }
}

std::string Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool ParseHexColour(const std::string& text, PuzzleColour& colour) {
    std::string hex = Trimmed(text);
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 3 && hex.size() != 6) return false;
    int v[6];
    // All digits are checked before `colour` is written, so a false return leaves it as it was.
    for (size_t i = 0; i < hex.size(); ++i)
        if ((v[i] = HexDigit(hex[i])) < 0) return false;
    if (hex.size() == 3) {
        // A single digit stands for itself doubled: f is 15 * 17 = 255, the same as ff.
        colour.R = v[0] * 17, colour.G = v[1] * 17, colour.B = v[2] * 17;
    } else {
        colour.R = v[0] * 16 + v[1], colour.G = v[2] * 16 + v[3], colour.B = v[4] * 16 + v[5];
    }
    return true;
}

}  // namespace qor::stagekit
