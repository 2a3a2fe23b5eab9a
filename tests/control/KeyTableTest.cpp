// The one key table: each key bound once, and the keys tables of README.md,
// the help page and the man page written row for row as the table says, so
// that a key added, removed or reworded in one place only fails here with
// the row and the place.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control/KeyTable.h"

namespace {
using qor::control::KeyBinding;
using qor::control::KeyRow;
using qor::control::KeyTable;
using qor::control::KeysText;

TEST(KeyTable, EachKeyIsBoundOnce) {
    std::map<std::string, std::string> seen;   // a binding's keys, the row it is in
    for (const KeyRow& row : KeyTable()) {
        EXPECT_FALSE(row.Bindings.empty()) << row.English;
        for (const KeyBinding& binding : row.Bindings) {
            const std::string keys = KeysText(KeyRow{{binding}, {}, {}});
            const auto [at, added] = seen.emplace(keys, KeysText(row));
            EXPECT_TRUE(added) << keys << " is bound in the row \"" << at->second << "\" and again in \"" << KeysText(row) << "\"";
        }
    }
}

// --- the keys tables of the documentation -----------------------------------

struct DocRow {
    int Line;
    std::string Keys;
    std::string Text;
};

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

std::string ReplaceAll(std::string s, const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [from, to] : pairs)
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

const std::vector<std::pair<std::string, std::string>> HtmlEscapes = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
const std::vector<std::pair<std::string, std::string>> RoffEscapes = {
    {"\\(<-", "←"}, {"\\(->", "→"}, {"\\(ua", "↑"}, {"\\(da", "↓"}, {"\\(mu", "×"}, {"\\-", "-"}, {"\\&", ""}, {"\\e", "\\"}};

std::vector<std::pair<std::string, std::string>> Reversed(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::pair<std::string, std::string>> reversed;
    for (const auto& [from, to] : pairs)
        if (!to.empty() && to != "-" && to != "\\") reversed.emplace_back(to, from);
    return reversed;
}

// One keys table: the file, the comment line that comes right before it,
// how a row is read and how one is written, and the line that ends the
// table ("": the first line after the rows that is no row).
using Lines = std::vector<std::string>;
struct KeysDoc {
    std::string File;
    bool Japanese;
    std::string Marker;
    // The row at lines[at], moving `at` past it; false when no row starts there.
    bool (*Read)(const Lines& lines, std::size_t& at, DocRow& row);
    std::string (*Write)(const std::string& keys, const std::string& text);
    std::string End;
};

// | keys | text |, after the header and its | --- | line.
bool ReadMarkdownRow(const Lines& lines, std::size_t& at, DocRow& row) {
    const std::string& line = lines[at];
    if (line.size() < 2 || line.front() != '|' || line.find("---") != std::string::npos) return false;
    const std::string inner = line.substr(1, line.rfind('|') - 1);
    const auto bar = inner.find(" | ");
    if (bar == std::string::npos) return false;
    row.Keys = Trim(inner.substr(0, bar));
    row.Text = Trim(inner.substr(bar + 3));
    ++at;
    return row.Keys != "key";
}

// <tr><td>keys</td><td>text</td></tr>
bool ReadHtmlRow(const Lines& lines, std::size_t& at, DocRow& row) {
    const std::string open = "<tr><td>", middle = "</td><td>", close = "</td></tr>";
    const std::string l = Trim(lines[at]);
    if (l.rfind(open, 0) != 0 || l.size() < open.size() + close.size() || l.compare(l.size() - close.size(), close.size(), close) != 0)
        return false;
    const std::string inner = l.substr(open.size(), l.size() - open.size() - close.size());
    const auto cut = inner.find(middle);
    if (cut == std::string::npos) return false;
    row.Keys = ReplaceAll(inner.substr(0, cut), HtmlEscapes);
    row.Text = ReplaceAll(inner.substr(cut + middle.size()), HtmlEscapes);
    ++at;
    return true;
}

// .TP, then .B keys (in quotes or not), then the text on one line.
bool ReadTaggedParagraph(const Lines& lines, std::size_t& at, DocRow& row) {
    if (Trim(lines[at]) != ".TP" || at + 2 >= lines.size() || lines[at + 1].rfind(".B ", 0) != 0) return false;
    std::string keys = Trim(lines[at + 1].substr(3));
    if (keys.size() >= 2 && keys.front() == '"' && keys.back() == '"') keys = keys.substr(1, keys.size() - 2);
    row.Keys = ReplaceAll(keys, RoffEscapes);
    row.Text = ReplaceAll(Trim(lines[at + 2]), RoffEscapes);
    at += 3;
    return true;
}

const std::string Note = "The keys table: row for row as in src/control/KeyTable.cpp (checked by tests/control/KeyTableTest.cpp).";

const KeysDoc Docs[] = {
    {"README.md", false, "<!-- " + Note + " -->", ReadMarkdownRow,
     [](const std::string& keys, const std::string& text) { return "| " + keys + " | " + text + " |"; }, ""},
    {"help/Readme.htm", true, "<!-- " + Note + " -->", ReadHtmlRow,
     [](const std::string& keys, const std::string& text) {
         return "<tr><td>" + ReplaceAll(keys, Reversed(HtmlEscapes)) + "</td><td>" + ReplaceAll(text, Reversed(HtmlEscapes)) + "</td></tr>";
     },
     "</table>"},
    {"packaging/qorvan2.6", false, ".\\\" " + Note, ReadTaggedParagraph,
     [](const std::string& keys, const std::string& text) {
         return ".TP\n    .B " + ReplaceAll(keys, Reversed(RoffEscapes)) + "\n    " + ReplaceAll(text, Reversed(RoffEscapes));
     },
     ".PP"},
};

// The rows of the doc's keys table, or a message saying why there are none.
std::vector<DocRow> ReadKeysTable(const KeysDoc& doc, std::string& error) {
    std::ifstream in(std::string(QOR_SOURCE_DIR) + "/" + doc.File);
    if (!in) {
        error = doc.File + ": cannot be read";
        return {};
    }
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t at = 0;
    while (at < lines.size() && Trim(lines[at]) != doc.Marker) ++at;
    if (at == lines.size()) {
        error = doc.File + ": no keys table (it follows the line \"" + doc.Marker + "\")";
        return {};
    }
    std::vector<DocRow> rows;
    for (++at; at < lines.size();) {
        if (!doc.End.empty() && Trim(lines[at]) == doc.End) return rows;
        DocRow row{static_cast<int>(at) + 1, {}, {}};
        if (doc.Read(lines, at, row)) rows.push_back(row);
        else if (doc.End.empty() && !rows.empty()) return rows;
        else ++at;
    }
    error = doc.File + ": the keys table after the line \"" + doc.Marker + "\" has no end";
    return rows;
}

// Every difference between the doc's keys table and the key table, one line each.
std::string Differences(const KeysDoc& doc) {
    std::string error;
    const std::vector<DocRow> found = ReadKeysTable(doc, error);
    if (!error.empty()) return error + "\n";
    std::ostringstream out;
    std::map<std::string, const DocRow*> byKeys;
    for (const DocRow& row : found)
        if (!byKeys.emplace(row.Keys, &row).second)
            out << doc.File << ":" << row.Line << ": the row of \"" << row.Keys << "\" is there twice\n";
    std::string previous;
    for (const KeyRow& row : KeyTable()) {
        const std::string keys = KeysText(row);
        const std::string text(doc.Japanese ? row.Japanese : row.English);
        const auto it = byKeys.find(keys);
        if (it == byKeys.end()) {
            out << doc.File << ": no row for \"" << keys << "\"" << (previous.empty() ? "" : " (after \"" + previous + "\")")
                << "; the key table's row is:\n    " << doc.Write(keys, text) << "\n";
        } else if (it->second->Text != text) {
            out << doc.File << ":" << it->second->Line << ": the row of \"" << keys << "\" differs from the key table's:\n    "
                << doc.Write(keys, it->second->Text) << "\n  the key table's:\n    " << doc.Write(keys, text) << "\n";
        }
        if (it != byKeys.end()) byKeys.erase(it);
        previous = keys;
    }
    for (const auto& [keys, row] : byKeys)
        out << doc.File << ":" << row->Line << ": the row of \"" << keys
            << "\" is of no key of the key table (src/control/KeyTable.cpp): bind the key there, or take the row away\n";
    return out.str();
}

TEST(KeysDocumented, ReadmeHelpPageAndManPageListTheKeyTable) {
    for (const KeysDoc& doc : Docs) {
        const std::string differences = Differences(doc);
        EXPECT_TRUE(differences.empty()) << differences;
    }
}

}  // namespace
