// The webpbn XML reader (PuzzleReaders.h).
#include <cctype>

#include "stagekit/PuzzleReaders.h"

namespace qor::stagekit {
namespace {

// Reads one <puzzle> element into P. Colours has to run before Clues and Goal, which turn colour
// names and characters into indexes of P.Colours. Chars runs parallel to P.Colours, so an entry
// added to one needs its partner in the other.
struct PuzzleReader {
    const XmlElement& Puzzle;
    ForeignPuzzle& P;
    XmlFault& Fault;
    std::vector<char> Chars;   // each colour's character, by index

    // Names the line of the element at fault and returns false, so that a check can end with
    // "return Fail(...)".
    bool Fail(const XmlElement& at, const std::string& reason) {
        Fault = {at.Line, 0, reason};
        return false;
    }

    // Gives 0 for the background and -1 for an unknown name; Line refuses both with one test.
    int ColourNamed(const std::string& name) const {
        for (size_t i = 0; i < P.Colours.size(); ++i)
            if (P.Colours[i].Name == name) return static_cast<int>(i);
        return -1;
    }

    // The colours, the background first; without <color> elements, white
    // and black, as the format's defaults.
    bool Colours() {
        const std::string* bg = Puzzle.Attribute("backgroundcolor");
        const std::string background = bg ? *bg : "white";
        // Held in document order first, because the background may stand anywhere in the list but
        // must get index 0. With black, white, red and a white background, the indexes become
        // white 0, black 1, red 2.
        std::vector<std::pair<PuzzleColour, char>> read;
        for (const XmlElement* c : Puzzle.ChildrenNamed("color")) {
            PuzzleColour colour;
            const std::string* name = c->Attribute("name");
            if (!name || name->empty()) return Fail(*c, "<color> に name がありません");
            colour.Name = *name;
            if (!ParseHexColour(Trimmed(c->Text), colour))
                return Fail(*c, "色 " + *name + " の値「" + Trimmed(c->Text) + "」は色ではありません");
            const std::string* ch = c->Attribute("char");
            // '\0' marks a colour with no usable character, be it absent or longer than one byte.
            read.push_back({colour, ch && ch->size() == 1 ? (*ch)[0] : '\0'});
        }
        // The background is still looked up by name among these two: "black" makes black index 0
        // and white 1, while any other name than the two is refused below.
        if (read.empty()) read = {{{"white", 255, 255, 255}, '.'}, {{"black", 0, 0, 0}, 'X'}};
        // The background goes in first and the second loop adds the rest in their order. Both
        // vectors are pushed together to stay in step.
        for (const auto& [colour, ch] : read)
            if (colour.Name == background) P.Colours.push_back(colour), Chars.push_back(ch);
        if (P.Colours.empty()) return Fail(Puzzle, "背景の色 " + background + " が定義されていません");
        for (const auto& [colour, ch] : read)
            if (colour.Name != background) P.Colours.push_back(colour), Chars.push_back(ch);
        if (P.Colours.size() < 2) return Fail(Puzzle, "背景のほかに色がありません");
        return true;
    }

    // Appends the runs of one <line> to `out`. A <count> without a colour takes `defaultColour`,
    // and a line without counts stays empty.
    bool Line(const XmlElement& line, const std::string& defaultColour, int length, ColouredLine& out) {
        int used = 0;
        for (const XmlElement* count : line.ChildrenNamed("count")) {
            const std::string* c = count->Attribute("color");
            const int colour = ColourNamed(c ? *c : defaultColour);
            // A run can be neither of an unknown colour (-1) nor of the background (0).
            if (colour <= 0) return Fail(*count, "<count> の色 " + (c ? *c : defaultColour) + " が定義されていません");
            const std::string n = Trimmed(count->Text);
            // Digits only, four at most, so std::stoi below can neither throw nor overflow, and a
            // sign is refused.
            if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos)
                return Fail(*count, "<count> の「" + n + "」は数ではありません");
            const int run = std::stoi(n);
            // A count of 0 adds no run, so a line holding just that is an empty line.
            if (run == 0) continue;
            used += run;
            if (used > length) return Fail(*count, "手がかりが列の長さ " + std::to_string(length) + " を超えます");
            out.push_back({run, colour});
        }
        return true;
    }

    // Fills P.Rows and P.Cols. A puzzle without any <clues> passes with both empty, and Read then
    // requires a goal.
    bool Clues() {
        const std::string* d = Puzzle.Attribute("defaultcolor");
        const std::string defaultColour = d ? *d : "black";
        for (const XmlElement* clues : Puzzle.ChildrenNamed("clues")) {
            const std::string* type = clues->Attribute("type");
            const bool rows = type && *type == "rows";
            if (!rows && !(type && *type == "columns")) return Fail(*clues, "<clues> の type は rows か columns です");
            auto& lines = rows ? P.Rows : P.Cols;
            // A repeated type shows by its list being filled already. This relies on the check
            // below that refuses a <clues> without lines.
            if (!lines.empty()) return Fail(*clues, "<clues type=\"" + *type + "\"> が二つあります");
            for (const XmlElement* line : clues->ChildrenNamed("line")) {
                if (lines.size() >= static_cast<size_t>(MaxForeignSide)) return Fail(*line, "行または列が多すぎます");
                lines.emplace_back();
                // The puzzle's size is not known yet, as Read settles it after the clues and the
                // goal, so the general limit stands in for the line's length.
                if (!Line(*line, defaultColour, MaxForeignSide, lines.back())) return false;
            }
            if (lines.empty()) return Fail(*clues, "<clues> に <line> がありません");
        }
        // One direction alone is refused, so later code may take P.Rows being filled to mean that
        // P.Cols is too.
        if (P.Rows.empty() != P.Cols.empty()) return Fail(Puzzle, "行か列の手がかりの一方がありません");
        return true;
    }

    // Index 0 is a valid answer here, as a picture also shows background cells. When two colours
    // share a character the lower index wins, so the background comes before the others.
    int ColourOfChar(char c) const {
        for (size_t i = 0; i < Chars.size(); ++i)
            if (Chars[i] == c) return static_cast<int>(i);
        return -1;
    }

    // The goal's image: a row a line, each between '|' marks, a character a cell.
    bool Goal(const XmlElement& image) {
        std::string text = image.Text;
        size_t start = 0;
        // The last row may lack a newline: `end` is then the text's size, and `start` moves one
        // past it, which ends the loop.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string row = Trimmed(std::string_view(text).substr(start, end - start));
            start = end + 1;
            // One mark is taken off each end, and either may be absent. With the default colours
            // "|..X|" becomes "..X" and then the cells 0, 0, 1.
            if (!row.empty() && row.front() == '|') row.erase(0, 1);
            if (!row.empty() && row.back() == '|') row.pop_back();
            // Lines with nothing between the marks are skipped, such as those left by line breaks
            // around the picture.
            if (row.empty()) continue;
            if (P.Goal.size() >= static_cast<size_t>(MaxForeignSide) || row.size() > static_cast<size_t>(MaxForeignSide))
                return Fail(image, "答えの絵が大きすぎます");
            std::vector<int> cells;
            for (char ch : row) {
                const int colour = ColourOfChar(ch);
                if (colour < 0) return Fail(image, std::string("答えの絵の文字「") + ch + "」はどの色でもありません");
                cells.push_back(colour);
            }
            // Read takes the width from the first row, so every later row must be as long.
            if (!P.Goal.empty() && cells.size() != P.Goal[0].size()) return Fail(image, "答えの絵の行の長さがそろっていません");
            P.Goal.push_back(std::move(cells));
        }
        if (P.Goal.empty()) return Fail(image, "答えの絵が空です");
        return true;
    }

    bool Read() {
        const std::string* type = Puzzle.Attribute("type");
        // A puzzle without a type counts as a grid.
        if (type && *type != "grid") return Fail(Puzzle, "格子の問題ではありません（type=\"" + *type + "\"）");
        if (const XmlElement* t = Puzzle.Child("title")) P.Title = Trimmed(t->Text);
        if (const XmlElement* a = Puzzle.Child("author")) P.Author = Trimmed(a->Text);
        if (const XmlElement* c = Puzzle.Child("copyright")) P.Licence = Trimmed(c->Text);
        if (const XmlElement* l = Puzzle.Child("license")) P.Licence = Trimmed(l->Text);
        if (!Colours() || !Clues()) return false;
        // The first solution not marked as saved becomes the goal, and those after it are not
        // looked at.
        for (const XmlElement* s : Puzzle.ChildrenNamed("solution")) {
            const std::string* st = s->Attribute("type");
            if (st && *st == "saved") continue;   // a player's unfinished marks
            const XmlElement* image = s->Child("image");
            if (!image) return Fail(*s, "<solution> に <image> がありません");
            if (!Goal(*image)) return false;
            break;
        }
        if (P.Goal.empty() && P.Rows.empty()) return Fail(Puzzle, "手がかりも答えもありません");
        // The picture decides the size when there is one, otherwise the number of clue lines does.
        // A picture of 3 rows with 5 characters gives height 3 and width 5, and clues, if present,
        // must then be 3 rows and 5 columns.
        P.Height = static_cast<int>(P.Goal.empty() ? P.Rows.size() : P.Goal.size());
        P.Width = static_cast<int>(P.Goal.empty() ? P.Cols.size() : P.Goal[0].size());
        if (!P.Rows.empty() && (P.Rows.size() != static_cast<size_t>(P.Height) || P.Cols.size() != static_cast<size_t>(P.Width)))
            return Fail(Puzzle, "手がかりの数が答えの絵の大きさと合いません");
        return true;
    }
};

}  // namespace

// Accepts a single <puzzle> or a <puzzleset> as the root. One faulty puzzle fails the whole file.
bool ReadPbnXml(std::string_view text, const std::string& file, std::vector<ForeignPuzzle>& out, XmlFault& fault) {
    const auto root = ReadXml(text, fault);
    if (!root) return false;
    // These point into the tree that `root` owns, so `root` must outlive the loop below.
    std::vector<const XmlElement*> puzzles;
    if (root->Name == "puzzle") puzzles.push_back(root.get());
    else if (root->Name == "puzzleset") puzzles = root->ChildrenNamed("puzzle");
    else return fault = {root->Line, 0, "<puzzleset> の文書ではありません（<" + root->Name + ">）"}, false;
    if (puzzles.empty()) return fault = {root->Line, 0, "<puzzle> がありません"}, false;
    std::vector<ForeignPuzzle> read;
    for (const XmlElement* puzzle : puzzles) {
        ForeignPuzzle p;
        // Puzzles of a set are numbered from 1, as "FILE #2"; a lone one goes by the file's name.
        p.Place = puzzles.size() == 1 ? file : file + " #" + std::to_string(read.size() + 1);
        if (!PuzzleReader{*puzzle, p, fault, {}}.Read()) return false;
        read.push_back(std::move(p));
    }
    // Reached only when every puzzle was read, so `out` gains all of them or none.
    out.insert(out.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

// Picks the reader by content, not by the file's name: a first character '<' after any byte order
// mark and blanks means XML, and anything else is read as .non. An empty file also goes there and
// fails for want of a size.
bool ReadPuzzleFile(std::string_view text, const std::string& file, std::vector<ForeignPuzzle>& out, XmlFault& fault) {
    size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '<') return ReadPbnXml(text, file, out, fault);
    ForeignPuzzle p;
    p.Place = file;
    if (!ReadNonText(text, file, p, fault)) return false;
    out.push_back(std::move(p));
    return true;
}

std::string FaultMessage(const std::string& file, const XmlFault& fault) {
    std::string place = file + ": ";
    if (fault.Line > 0) place += std::to_string(fault.Line) + " 行";
    if (fault.Column > 0) place += " " + std::to_string(fault.Column) + " 文字目";
    if (fault.Line > 0) place += ": ";
    return place + fault.Reason;
}

}  // namespace qor::stagekit
