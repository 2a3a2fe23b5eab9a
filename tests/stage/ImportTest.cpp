// Puzzles of other programs made stages: the colour mapping, the webpbn XML
// and .non readers (safe on hostile input), the import's refusals with
// their reasons, and `qorstage import`, which writes all or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "TestFiles.h"
#include "stagekit/ColourMapping.h"
#include "stagekit/Import.h"
#include "stagekit/PuzzleReaders.h"
#include "stagekit/StagePlanes.h"
#include "stagekit/ToolError.h"

using namespace qor::stagekit;
using namespace qor::testing;
namespace fs = std::filesystem;

namespace {

// The name stays empty, so the mapping cases can differ in their channel values alone.
PuzzleColour Rgb(int r, int g, int b) { return {"", r, g, b}; }

// A webpbn document of the puzzles given as <puzzle> bodies.
std::string Pbn(const std::vector<std::string>& puzzles) {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"https://webpbn.com/pbn-0.3.dtd\">\n<puzzleset>\n";
    for (const auto& p : puzzles) text += "<puzzle type=\"grid\" defaultcolor=\"black\">\n" + p + "</puzzle>\n";
    return text + "</puzzleset>\n";
}

// A 5 x 5 goal in four colours: every plane unique by line logic.
const std::string ColourGoal =
    "<title>Flag &amp; Sun</title><author>A. Maker</author><copyright>CC0</copyright>\n"
    "<color name=\"white\" char=\".\">fff</color><color name=\"black\" char=\"X\">000</color>\n"
    "<color name=\"red\" char=\"r\">e00</color><color name=\"yellow\" char=\"y\">ffee00</color>\n"
    "<solution type=\"goal\"><image>\n|rrrrr|\n|r.y.r|\n|ryyyr|\n|r.y.r|\n|XXXXX|\n</image></solution>\n";

// The name stands for a file name and comes back in front of the place in error messages, as in
// "t.xml: 5 行".
ImportResult ImportText(const std::string& text, const std::string& name = "t.xml") {
    return ImportFiles({{name, text}});
}

}  // namespace

// Input and output go index by index, and index 0 is the background, which becomes Black whatever
// its own colour. A black ink on white therefore can't stay Black and turns Red in the first case.
TEST(Import, ColourMappingTable) {
    using namespace colours;
    const PuzzleColour white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    struct Case {
        const char* what;
        std::vector<PuzzleColour> in;
        std::vector<Colour> out;
    };
    const Case cases[] = {
        {"black and white: one plane", {white, black}, {Black, Red}},
        {"the background is always black", {Rgb(0, 0, 200), Rgb(255, 255, 0)}, {Black, Yellow}},
        {"three primaries", {white, Rgb(250, 0, 0), Rgb(0, 160, 0), Rgb(0, 0, 255)}, {Black, Red, Green, Blue}},
        {"alike reds stay distinct", {white, Rgb(255, 0, 0), Rgb(230, 20, 20)}, {Black, Red, Yellow}},
        {"the palest takes white", {black, Rgb(255, 255, 200), Rgb(200, 255, 255)}, {Black, White, Aqua}},
        {"eight colours use all eight",
         {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(0, 255, 255), white},
         {Black, Red, Green, Yellow, Blue, Fuchsia, Aqua, White}},
    };
    // MapColours returns an optional; an empty one compares unequal to any vector, so a refused
    // mapping fails here without being dereferenced.
    for (const Case& c : cases) EXPECT_EQ(MapColours(c.in), c.out) << c.what;
    // Nine entries are refused even though they are all the same white: the limit of eight applies
    // to entries, not to distinct values.
    EXPECT_FALSE(MapColours(std::vector<PuzzleColour>(9, white)));
}

TEST(Import, SamplePuzzlesWithTheirReasons) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(QOR_PUZZLE_DIR))
        if (entry.path().extension() == ".non") files.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
    // A directory is listed in no fixed order, and the checks below pick stages and refusals by
    // index, so the files are sorted by name first.
    std::sort(files.begin(), files.end());
    const ImportResult r = ImportFiles(files);
    EXPECT_EQ(r.Stages.size(), 8u);
    ASSERT_EQ(r.Refused.size(), 2u);
    EXPECT_EQ(r.Refused[0].Title, "Swing (webpbn-00529-swing.non)");
    // Swing is refused for its size, 45 rows being more than the 40 a stage holds, and Forever,
    // below, because it needs a guess.
    EXPECT_NE(r.Refused[0].Reason.find("45 × 45"), std::string::npos);
    EXPECT_EQ(r.Refused[1].Title, "Forever (webpbn-06574-forever.non)");
    EXPECT_NE(r.Refused[1].Reason.find("推測"), std::string::npos);
    // A black-and-white puzzle is one plane, padded with empty lines.
    const ImportedStage& dancer = r.Stages[0];
    EXPECT_EQ(dancer.Title, "Dancer");
    EXPECT_EQ(dancer.Author, "Jan Wolter");
    EXPECT_EQ(dancer.Picture.Width(), 5);
    EXPECT_EQ(dancer.Picture.Height(), 10);
    // The single ink maps to Red, which is plane 0 alone; planes 1 and 2 therefore have to be
    // empty.
    EXPECT_GT(FilledCount(PlanePictureOf(dancer.Picture, 0)), 0);
    EXPECT_EQ(FilledCount(PlanePictureOf(dancer.Picture, 1)) + FilledCount(PlanePictureOf(dancer.Picture, 2)), 0);
    // The stages of a file share one size, so eight stages of eight sizes can't be put together
    // and give eight packs.
    const auto packs = PacksOfImport(r.Stages);
    EXPECT_EQ(packs.size(), 8u);   // one pack a size
}

TEST(Import, WebpbnXmlPuzzles) {
    struct Case {
        const char* what;
        std::vector<std::string> puzzles;
        int stages;
        const char* refusal;   // part of the first reason, "" for none
    };
    // Columns 2, 1 and rows 2, 1 have one solution, XX over X., so a goal can be solved from the
    // clues. The goal .X under XX in the mismatch case meets the row clues but has columns 1, 2.
    const std::string bwClues =
        "<clues type=\"columns\"><line><count>2</count></line><line><count>1</count></line></clues>"
        "<clues type=\"rows\"><line><count>2</count></line><line><count>1</count></line></clues>";
    // One cell in each row and column of a 2 x 2 grid fits both diagonals, so the solution is not
    // unique.
    const std::string twoSolutions =
        "<clues type=\"columns\"><line><count>1</count></line><line><count>1</count></line></clues>"
        "<clues type=\"rows\"><line><count>1</count></line><line><count>1</count></line></clues>";
    // One cell more than the 45 columns a stage can have.
    const std::string wide = "<solution><image>|" + std::string(46, 'X') + "|</image></solution>";
    // White and eight numbered inks make nine colours, one over the limit. The picture uses all
    // eight inks.
    std::string nine = "<color name=\"white\" char=\".\">fff</color>";
    for (int i = 1; i < 9; ++i) nine += "<color name=\"c" + std::to_string(i) + "\" char=\"" + std::to_string(i) + "\">" + std::to_string(i) + "00</color>";
    const Case cases[] = {
        {"one colour puzzle from its goal", {ColourGoal}, 1, ""},
        {"several puzzles", {ColourGoal, ColourGoal, bwClues}, 3, ""},
        {"clues without a goal, solved", {bwClues}, 1, ""},
        {"clues that are not the goal's", {bwClues + "<solution><image>|XX|\n|.X|</image></solution>"}, 0, "合いません"},
        {"too large", {wide}, 0, "46 × 1"},
        {"not unique", {twoSolutions}, 0, "複数"},
        {"more than eight colours", {nine + "<solution><image>|12345678|</image></solution>"}, 0, "9 色"},
        {"colour clues without a goal",
         {"<color name=\"white\">fff</color><color name=\"black\">000</color><color name=\"red\">f00</color>" + bwClues},
         0, "goal"},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportText(Pbn(c.puzzles));
        EXPECT_EQ(static_cast<int>(r.Stages.size()), c.stages) << c.what;
        if (*c.refusal) {
            ASSERT_FALSE(r.Refused.empty()) << c.what;
            EXPECT_NE(r.Refused[0].Reason.find(c.refusal), std::string::npos) << c.what << ": " << r.Refused[0].Reason;
        } else {
            // The message is evaluated only when the check fails, which is just when Refused has
            // an element 0 to read.
            EXPECT_TRUE(r.Refused.empty()) << c.what << ": " << r.Refused[0].Reason;
        }
    }
    // Copied, not bound by reference: the ImportResult is a temporary and is gone after this
    // statement.
    const ImportedStage s = ImportText(Pbn({ColourGoal})).Stages[0];
    // The reference &amp; is decoded and the blanks become underscores, as a stage title must not
    // hold a blank.
    EXPECT_EQ(s.Title, "Flag_&_Sun");
    EXPECT_EQ(s.Licence, "CC0");
    EXPECT_EQ(s.Picture.At(0, 0), colours::Red);
    EXPECT_EQ(s.Picture.At(2, 2), colours::Yellow);
    EXPECT_EQ(s.Picture.At(1, 1), colours::Black);
    EXPECT_EQ(s.Picture.At(0, 4), colours::Aqua);   // black ink, red taken
}

TEST(Import, UnreadableFilesNameThePlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* place;
    };
    const Case cases[] = {
        {"a tag left open", "<puzzleset>\n<puzzle>\n<title>x</title>\n</puzzleset>", "t.xml: 4 行 1 文字目"},
        {"a colour that is none", Pbn({"<color name=\"white\">fff</color><color name=\"black\">zz</color>"}), "t.xml: 5 行"},
        {"a .non clue that is none", "width 2\nheight 2\nrows\n1\nx\ncolumns\n1\n1\n", "t.xml: 5 行"},
        {"nesting too deep", std::string(5000, '<') , "t.xml: 1 行"},
    };
    for (const Case& c : cases) {
        try {
            ImportText(c.text);
            // Reached only if no exception came, so a bad text that is read without complaint
            // counts as a failure.
            ADD_FAILURE() << c.what << ": read";
        } catch (const ToolError& e) {
            // Compares just the start of the message with the place, leaving the wording of the
            // reason free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.place, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

TEST(Import, DeclaredEntitiesAreNeverExpanded) {
    // The classic entity bomb and an external entity: both stay the
    // literal text of their references.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE puzzleset [\n<!ENTITY a \"aaaaaaaaaa\">\n"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>\n"
        "<puzzleset><puzzle><title>&b;&x;</title><solution><image>|X|</image></solution></puzzle></puzzleset>";
    std::vector<ForeignPuzzle> puzzles;
    XmlFault fault;
    ASSERT_TRUE(ReadPbnXml(text, "t.xml", puzzles, fault)) << fault.Reason;
    EXPECT_EQ(puzzles[0].Title, "&b;&x;");
    // Numeric references in decimal and hexadecimal and known names are decoded; an unknown name
    // and the character 0 stay as they were written.
    EXPECT_EQ(DecodeReferences("&lt;&#65;&#x42;&copy;&unknown;&#0;"), "<AB©&unknown;&#0;");
}

TEST(Import, ExtendedNonWithColours) {
    // The goal holds the cells row by row with 0 for the background: aab over 00b at width 3. Cell
    // 2,1 is character 1 * 3 + 2 = 5, a b, hence Blue. The clues describe the same picture.
    const std::string text =
        "title \"Two &amp; two\"\nby \"Someone\"\nlicense CC-BY-4.0\ncolor a #ff0000\ncolor b #0000ff\n"
        "width 3\nheight 2\nrows\n2a,1b\n1b\ncolumns\n1a\n1a\n2b\ngoal \"aab00b\"\n";
    const ImportResult r = ImportText(text, "t.non");
    ASSERT_EQ(r.Stages.size(), 1u) << r.Refused[0].Reason;
    const ImportedStage& s = r.Stages[0];
    EXPECT_EQ(s.Title, "Two_&_two");
    EXPECT_EQ(s.Licence, "CC-BY-4.0");
    EXPECT_EQ(s.Picture.At(0, 0), colours::Red);
    EXPECT_EQ(s.Picture.At(2, 1), colours::Blue);
}

TEST(Import, TitlesAsAStageKeepsThem) {
    // Blanks at the ends are dropped and a run of blanks inside becomes one underscore.
    EXPECT_EQ(ImportedTitleBytes("  a  b ", "f"), "a_b");
    // An empty title falls back to the second argument, the file name.
    EXPECT_EQ(ImportedTitleBytes("", "file.non"), "file.non");
    EXPECT_EQ(ImportedTitleBytes("x\xF0\x9F\x98\x80y", "f"), "x?y");   // no code page 932 form
    EXPECT_EQ(ImportedTitleBytes(std::string(60, 'a'), "f").size(), 54u);
    // 30 letters and 14 kana of two bytes are 58 bytes; the cut to 54 keeps 12 kana and falls
    // between two characters.
    EXPECT_EQ(ImportedTitleBytes(std::string(30, 'a') + "ねこねこねこねこねこねこねこ", "f").size(), 54u);
}

TEST(Import, ToolWritesAllOrNothing) {
    const qortest::TempFolder folder("qorstage-import");
    const fs::path dir = folder.Path();
    std::ofstream(dir / "good.xml") << Pbn({ColourGoal});
    std::ofstream(dir / "bad.xml") << "<puzzleset><puzzle>";
    const std::string out = (dir / "pack.qor").string();
    // The good file comes first, so its puzzle has already been read when the bad one fails, and
    // still no pack may appear.
    const ToolRun bad = Tool({"import", (dir / "good.xml").string(), (dir / "bad.xml").string(), "-o", out});
    EXPECT_EQ(bad.status, ExitError);
    EXPECT_NE(bad.err.find("bad.xml: 1 行"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(out));
    const ToolRun good = Tool({"import", (dir / "good.xml").string(), "-o", out});
    EXPECT_EQ(good.status, ExitOk) << good.err;
    EXPECT_NE(good.out.find("1 問のうち 1 問を取り込みました"), std::string::npos) << good.out;
    // The credits go beside the pack, with .credits.txt in place of .qor, and carry the author,
    // for whom the test looks there.
    EXPECT_NE(ReadAll(dir / "pack.credits.txt").find("A. Maker"), std::string::npos);
    // The written pack is checked once more by the tool itself, so an imported stage has to hold
    // up after being saved and read back.
    const ToolRun info = Tool({"info", "--check", "--no-guess", out});
    EXPECT_EQ(info.status, ExitOk) << info.out;
}
