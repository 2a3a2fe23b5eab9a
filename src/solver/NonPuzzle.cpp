/*
 * Reads a puzzle from text line by line, taking the first word of each line as a keyword. A rows
 * or columns keyword hands the same stream to ReadSection, which consumes one clue line per row or
 * column, so the size must come first. The goal is held as text and checked after the loop, once
 * the sizes and clue counts agree. The first failure sets error and ends the parse.
 */
#include "solver/NonPuzzle.h"

#include <sstream>

namespace qor::solver {
namespace {

std::string Trim(const std::string& s) {
    // getline has removed the newline; the \r of files with CRLF line ends goes here.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string Unquote(std::string s) {
    s = Trim(s);
    // The size test keeps a lone quote from counting as both ends. Spaces inside the quotes stay.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// "2,1" or "2 1" -> {2, 1}; "0" and "" -> {}.
std::optional<Runs> ParseClue(const std::string& line) {
    std::string text = line;
    for (char& c : text)
        if (c == ',') c = ' ';
    std::istringstream in(text);
    Runs runs;
    std::string word;
    while (in >> word) {
        // Digits only, three at most, so stoi cannot throw: "12a", "-1" and "1000" are refused.
        if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 3) return std::nullopt;
        const int n = std::stoi(word);
        if (n > 0) runs.push_back(n);
    }
    return runs;
}

// Reads exactly count lines, blank ones included, since a blank line is the clue of an empty line.
// lineNo is the caller's counter, so later messages stay right.
bool ReadSection(std::istream& in, int count, std::vector<Runs>& out, int& lineNo, std::string& error) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (!std::getline(in, line)) {
            error = "the clue section ends early at line " + std::to_string(lineNo);
            return false;
        }
        ++lineNo;
        auto runs = ParseClue(Trim(line));
        if (!runs) {
            error = "line " + std::to_string(lineNo) + " is not a clue: " + Trim(line);
            return false;
        }
        out.push_back(*runs);
    }
    return true;
}

bool ParseGoal(const std::string& text, NonPuzzle& p, std::string& error) {
    const std::string bits = Unquote(text);
    const int w = p.Clues.Width, h = p.Clues.Height;
    if (static_cast<int>(bits.size()) != w * h || bits.find_first_not_of("01") != std::string::npos) {
        error = "the goal does not hold width x height digits 0 and 1";
        return false;
    }
    p.Goal.assign(h, std::vector<int>(w, 0));
    // Row by row: with w = 5, the cell x = 2, y = 1 is digit 1 * 5 + 2 = 7.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Goal[y][x] = bits[y * w + x] == '1';
    return true;
}

}  // namespace

std::optional<NonPuzzle> ParseNonPuzzle(std::istream& in, std::string& error) {
    NonPuzzle p;
    bool haveRows = false, haveCols = false;
    std::string goal;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(Trim(line));
        std::string key;
        // A blank line leaves key empty and, like an unknown keyword, matches no branch and is
        // skipped.
        words >> key;
        std::string rest;
        std::getline(words, rest);
        if (key == "width" || key == "height") {
            // Without a number n ends as -1 or 0, and one too large for int becomes the largest
            // int; the range test refuses them all.
            int n = -1;
            std::istringstream(rest) >> n;
            if (n <= 0 || n > MaxPlaneSide) {
                error = key + " at line " + std::to_string(lineNo) + " must be 1 to " + std::to_string(MaxPlaneSide);
                return std::nullopt;
            }
            (key == "width" ? p.Clues.Width : p.Clues.Height) = n;
        } else if (key == "title") {
            p.Title = Unquote(rest);
        } else if (key == "goal") {
            // Kept as text because the goal may stand before the width and height it is checked
            // against.
            goal = rest;
        } else if (key == "rows" || key == "columns") {
            const bool rows = key == "rows";
            const int count = rows ? p.Clues.Height : p.Clues.Width;
            // 0 stands for a size not given yet, as a size read above is at least 1.
            if (count == 0) {
                error = "the " + key + " section comes before the " + (rows ? "height" : "width");
                return std::nullopt;
            }
            if (!ReadSection(in, count, rows ? p.Clues.Rows : p.Clues.Cols, lineNo, error)) return std::nullopt;
            (rows ? haveRows : haveCols) = true;
        }
    }
    if (!haveRows || !haveCols) {
        error = "the rows or the columns section is missing";
        return std::nullopt;
    }
    // A size given again after its section, or a section given twice, would
    // leave a number of clues other than the lines the solver walks.
    if (p.Clues.Rows.size() != static_cast<size_t>(p.Clues.Height) ||
        p.Clues.Cols.size() != static_cast<size_t>(p.Clues.Width)) {
        error = "the rows and columns sections do not match the width and height";
        return std::nullopt;
    }
    // Without a goal line Goal stays empty and the puzzle is still accepted.
    if (!goal.empty() && !ParseGoal(goal, p, error)) return std::nullopt;
    return p;
}

}  // namespace qor::solver
