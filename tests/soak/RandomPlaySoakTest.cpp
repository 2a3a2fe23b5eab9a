// Random play through real Qt events, from a seed: presses and drags on the
// grid and the clues (every button, with and without Shift and Ctrl, in and
// out of the areas), plane selections, every stage stepper, the game's keys
// (the cell cursor, Space and X held over moves, plane and stage keys), give
// up, 消去, cell sizes and preview scales, a DataLoad of another file and
// back, Exit and the close box followed by a restart.  A stage step or key,
// a DataLoad, Exit and the close box save.  After every action that saves and
// after every restart, each answer file read back into a fresh state holds
// exactly the marks the game showed when it last saved that stage, and every
// other record is as it was.
//
// ctest plays a bounded game.  QOR_SOAK_SECONDS plays games of GameLength
// actions, each from its own seed, until that time is up (`make soak`);
// QOR_SOAK_SEED replays a seed, QOR_SOAK_ACTIONS sets the bounded length.
// A failure prints the seed and the shortest action list found that still
// fails.
#include <QAction>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ctime>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace {
using namespace qortest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long Rec = qor::puzzle::AnswerRecordSize;
constexpr size_t GameLength = 5000;

// One player action: which kind (an index into RandomPlaySoak::Kinds) and
// random bits from which it takes its buttons, keys and positions, so that a
// list of actions replays exactly.
struct Action {
    size_t Kind;
    std::uint32_t Bits;
};

// A stage file of the game and what its answer file must hold.
struct GameFile {
    std::string Name;
    int Stages;
    bool Exists;                        // the answer file
    std::vector<std::string> Records;   // expected record of stage n at n - 1
};

// A record of valid marks that differs for every stage, over the whole
// record, so a record written in the wrong place or half written shows.
std::string PatternRecord(int stage) {
    std::string record(Rec, '\0');
    const int cellsEnd = 45 * 40 * 4;   // each plane: cells, then 0/1 clue marks
    for (long i = 0; i < Rec; i += 4) {
        const long inPlane = i % 14800;
        const int v = inPlane < cellsEnd ? (i / 4 * 7 + stage) % 4 : (i / 4 + stage) % 2;
        record[i] = static_cast<char>(v);
    }
    return record;
}

std::uint32_t EnvNumber(const char* name, std::uint32_t otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : otherwise;
}

Qt::KeyboardModifiers ModifiersOf(std::uint32_t bits) {
    Qt::KeyboardModifiers m;
    if (bits & 1) m |= Qt::ShiftModifier;
    if (bits & 2) m |= Qt::ControlModifier;
    return m;
}

Qt::MouseButton ButtonOf(std::uint32_t bits) {
    constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return buttons[bits % 4];
}

class RandomPlaySoak : public WindowFixture {
protected:
    using Perform = void (RandomPlaySoak::*)(std::uint32_t bits);
    struct ActionKind {
        const char* Name;
        int Weight;   // how often it is drawn, relative to the others
        Perform Run;
    };
    // Every kind of action the player has, in one place: a new command (undo,
    // redo) is one more row and one more function.
    static const ActionKind Kinds[];

    // --- the actions --------------------------------------------------------

    // A point of a surface in cell units from -1 to `cells`, inside a cell.
    QPoint PointIn(std::uint32_t bits, int cols, int rows) const {
        const int cs = form->CellSize;
        const int x = static_cast<int>(bits % (cols + 2)) - 1, y = static_cast<int>(bits / 64 % (rows + 2)) - 1;
        const int dx = 1 + static_cast<int>(bits / 4096 % (cs - 2)), dy = 1 + static_cast<int>(bits / 131072 % (cs - 2));
        return {x * cs + dx, y * cs + dy};
    }

    void Press(std::uint32_t bits) {
        const QPoint at = PointIn(bits, form->ColCount, form->RowCount);
        const Qt::MouseButton button = ButtonOf(bits >> 22);
        QTest::mousePress(form->Image1, button, ModifiersOf(bits >> 24), at);
        QTest::mouseRelease(form->Image1, button, ModifiersOf(bits >> 24), at);
    }

    // From a cell of the grid across up to six points, some out of the grid
    // (beyond its edges, negative), released where the pointer ends.
    void Drag(std::uint32_t bits) {
        std::mt19937 points(bits);
        const Qt::MouseButton button = ButtonOf(bits >> 22);
        const Qt::KeyboardModifiers keys = ModifiersOf(bits >> 24);
        QPoint at = PointIn(points(), form->ColCount - 1, form->RowCount - 1) + QPoint(form->CellSize, form->CellSize);
        QTest::mousePress(form->Image1, button, keys, at);
        for (int n = 1 + bits % 6; n > 0; --n) {
            at = PointIn(points(), form->ColCount + 2, form->RowCount + 2) - QPoint(form->CellSize, form->CellSize);
            QTest::mouseMove(form->Image1, at);
        }
        QTest::mouseRelease(form->Image1, button, keys, at);
    }

    void ColumnClue(std::uint32_t bits) {
        const QPoint at = PointIn(bits, form->ColClueCols, form->ColClueRows);
        QTest::mouseClick(form->Image2, ButtonOf(bits >> 22), ModifiersOf(bits >> 24), at);
    }

    void RowClue(std::uint32_t bits) {
        const QPoint at = PointIn(bits, form->RowClueCols, form->RowClueRows);
        QTest::mouseClick(form->Image3, ButtonOf(bits >> 22), ModifiersOf(bits >> 24), at);
    }

    void Plane(std::uint32_t bits) {
        qor::platform::Panel* selectors[] = {form->Col0, form->Col1, form->Col2, form->Col3};
        QTest::mouseClick(selectors[bits % 4], Qt::LeftButton, {}, QPoint(5, 5));
    }

    void Step(std::uint32_t bits) {
        qor::platform::Panel* steppers[] = {form->Panel4, form->Panel5, form->Panel6, form->Panel7};
        Saving("stage step", [&] { QTest::mouseClick(steppers[bits % 4], Qt::LeftButton, {}, QPoint(5, 5)); });
        CheckShown("stage step");
    }

    void GiveUp(std::uint32_t) { form->giveup1->Action()->trigger(); }

    void Erase(std::uint32_t) { form->N2->Action()->trigger(); }

    // Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z: marks come and go without a save.
    void UndoRedo(std::uint32_t bits) {
        const Qt::KeyboardModifiers keys[] = {Qt::ControlModifier, Qt::ControlModifier,
                                              Qt::ControlModifier | Qt::ShiftModifier};
        const Qt::Key key = bits % 3 == 1 ? Qt::Key_Y : Qt::Key_Z;
        QTest::keyClick(form.get(), key, keys[bits % 3]);
    }

    // The hint key, with its take-back offer answered yes or no; its boxes
    // are its own, not problems.
    void Hint(std::uint32_t bits) {
        dialogs.YesNoAnswers = {bits % 2 == 0};
        QTest::keyClick(form->windowHandle(), Qt::Key_H);
        dialogs.YesNoAnswers.clear();
        std::erase_if(dialogs.Boxes, [](const RecordedBox& box) { return box.Caption == QStringLiteral("ヒント"); });
    }

    // The game's keys through the window: cursor keys (now and then with
    // Ctrl), Space or X pressed, held over a few moves and released, a plane
    // key, or a stage key, which saves as its stepper does.
    void Keys(std::uint32_t bits) {
        QWindow* window = form->windowHandle();
        const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        const auto move = [&](std::uint32_t b) { QTest::keyClick(window, moves[b % 6], b / 6 % 4 == 0 ? Qt::ControlModifier : Qt::NoModifier); };
        const Qt::Key mark = bits / 4 % 2 ? Qt::Key_Space : Qt::Key_X;
        std::mt19937 more(bits);
        switch (bits % 4) {
        case 0:
            for (int n = 1 + bits / 8 % 4; n > 0; --n) move(more());
            break;
        case 1:
            QTest::keyPress(window, mark);
            for (int n = bits / 8 % 4; n > 0; --n) move(more());
            QTest::keyRelease(window, mark);
            break;
        case 2: {
            const Qt::Key planes[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3};
            QTest::keyClick(window, planes[bits / 4 % 4]);
            break;
        }
        default: {
            const Qt::Key key = bits / 4 % 2 ? Qt::Key_PageDown : Qt::Key_PageUp;
            const Qt::KeyboardModifiers shift = bits / 8 % 2 ? Qt::ShiftModifier : Qt::NoModifier;
            Saving("stage key", [&] { QTest::keyClick(window, key, shift); });
            CheckShown("stage key");
        }
        }
    }

    void View(std::uint32_t bits) {
        qor::platform::MenuItem* items[] = {form->N142, form->N161, form->N181, form->N203, form->N221,
                                       form->N241, form->N261, form->N5,   form->N8,   form->N31};
        items[bits % std::size(items)]->Action()->trigger();
    }

    // Another stage file and, the next time, back, saving the stage on
    // screen first; now and then cancelled, which saves nothing.
    void DataLoad(std::uint32_t bits) {
        const int other = 1 - current_;
        if (bits % 4 == 0) {
            dialogs.FileAnswers.push_back(QString());
            form->DATALOAD1->Action()->trigger();
            return;
        }
        Saving("DataLoad", [&] {
            dialogs.FileAnswers.push_back(Path(other));
            form->DATALOAD1->Action()->trigger();
        });
        current_ = other;
        CheckShown("DataLoad");
    }

    // Exit, or the close box, then the program started again on the file.
    void Restart(std::uint32_t bits) {
        Saving(bits % 2 ? "Exit" : "close box", [&] {
            if (bits % 2) form->Exit1->Action()->trigger();
            else form->close();
        });
        Start(Path(current_));
        CheckFiles("restart");
        CheckShown("restart");
    }

    // --- what is checked ----------------------------------------------------

    QString Path(int file) const { return QFile::decodeName((dir / files_[file].Name).c_str()); }
    std::string Shown() const { return std::string(reinterpret_cast<const char*>(form->Answer), Rec); }

    void Fail(const std::string& what) {
        if (!failure_) failure_ = what;
    }

    // Runs an action that saves the stage on screen: afterwards its record
    // holds the marks shown before, and every record of both files is right.
    template <typename Act>
    void Saving(const char* what, Act act) {
        const int file = current_;
        const int stage = form->StageNo;
        const std::string shown = Shown();
        act();
        files_[file].Records.at(stage - 1) = shown;
        files_[file].Exists = true;
        CheckFiles(what);
    }

    void CheckFiles(const char* when) {
        auto fresh = std::make_unique<qor::puzzle::PuzzleState>();
        for (const GameFile& f : files_) {
            const fs::path answers = AnswerPath(f.Name);
            if (fs::exists(answers) != f.Exists) {
                Fail(std::string("after ") + when + ": " + answers.filename().string() +
                     (f.Exists ? " is missing" : " was created without a save"));
                continue;
            }
            if (!f.Exists) continue;
            if (fs::file_size(answers) != static_cast<std::uintmax_t>(Rec) * f.Stages)
                Fail(std::string("after ") + when + ": " + answers.filename().string() + " has " +
                     std::to_string(fs::file_size(answers)) + " bytes");
            for (int n = 1; n <= f.Stages; ++n) {
                std::memset(fresh->Answer, 0, sizeof fresh->Answer);
                qor::puzzle::LoadAnswers(*fresh, (dir / f.Name).string(), n);
                if (std::memcmp(fresh->Answer, f.Records[n - 1].data(), Rec) != 0)
                    Fail(std::string("after ") + when + ": record " + std::to_string(n) + " of " +
                         answers.filename().string() + " is not the marks last saved for that stage");
            }
        }
    }

    // The marks on screen are those the answer file holds for the stage.
    void CheckShown(const char* when) {
        if (Shown() != files_[current_].Records.at(form->StageNo - 1))
            Fail(std::string("after ") + when + ": stage " + std::to_string(form->StageNo) + " of " +
                 files_[current_].Name + " shows other marks than its record");
    }

    // Message boxes other than the completion boxes tell of a problem.
    void CheckNoProblemBox() {
        for (const auto& box : dialogs.Boxes)
            if (box.Caption != QStringLiteral("完成!!") && box.Caption != QStringLiteral("OK!!"))
                Fail("a message box: " + box.Text.toStdString());
        dialogs.Boxes.clear();
    }

    // --- playing, replaying and shrinking -----------------------------------

    // A fresh folder: a stage file of 12 stages with a full answer file and
    // one of 3 stages with none; the program started on the first.
    void Begin() {
        form.reset();
        dialogs.Boxes.clear();
        dialogs.FileAnswers.clear();
        std::vector<fs::path> old;
        for (const auto& e : fs::directory_iterator(dir)) old.push_back(e.path());
        for (const fs::path& p : old) fs::remove_all(p);
        files_ = {GameFile{"twelve.qor", 12, true, {}}, GameFile{"three.qor", 3, false, {}}};
        std::string answers;
        for (int n = 1; n <= 12; ++n) {
            files_[0].Records.push_back(PatternRecord(n));
            answers += files_[0].Records.back();
        }
        files_[1].Records.assign(3, std::string(Rec, '\0'));
        std::ofstream(AnswerPath(files_[0].Name), std::ios::binary) << answers;
        for (const GameFile& f : files_) StageFile(f.Name, f.Stages);
        current_ = 0;
        failure_.reset();
        Start(Path(0));
        CheckShown("start");
    }

    // Plays the actions from a fresh start; the failure and the number of
    // actions played up to it, if one fails.
    std::optional<std::pair<std::string, size_t>> Play(const std::vector<Action>& actions) {
        Begin();
        for (size_t i = 0; i < actions.size() && !failure_; ++i) {
            (this->*Kinds[actions[i].Kind].Run)(actions[i].Bits);
            CheckNoProblemBox();
            if (failure_) return std::pair{*failure_, i + 1};
        }
        if (failure_) return std::pair{*failure_, size_t{0}};
        return std::nullopt;
    }

    // Removes runs of actions, halving the run length, while the list still
    // fails, for at most `seconds`.
    std::vector<Action> Shrink(std::vector<Action> list, int seconds) {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        for (size_t run = list.size() / 2; run >= 1 && Clock::now() < deadline;) {
            bool removed = false;
            for (size_t start = 0; start < list.size() && Clock::now() < deadline;) {
                std::vector<Action> candidate(list.begin(), list.begin() + start);
                candidate.insert(candidate.end(), list.begin() + std::min(list.size(), start + run), list.end());
                if (auto failed = Play(candidate)) {
                    candidate.resize(failed->second ? failed->second : candidate.size());
                    list = candidate;
                    removed = true;
                } else {
                    start += run;
                }
            }
            if (!removed) run /= 2;
        }
        return list;
    }

    static std::vector<Action> Generate(std::uint32_t seed, size_t count);

    static std::string Listed(const std::vector<Action>& actions) {
        std::ostringstream out;
        for (const Action& a : actions) out << "  " << Kinds[a.Kind].Name << " " << a.Bits << "\n";
        return out.str();
    }

    // Plays one game; on a failure reports the seed and a shrunk action list.
    bool PlayGame(std::uint32_t seed, size_t length) {
        const std::vector<Action> actions = Generate(seed, length);
        const auto failed = Play(actions);
        if (!failed) return true;
        std::vector<Action> played(actions.begin(), actions.begin() + failed->second);
        const std::vector<Action> shortest = Shrink(played, 120);
        const auto again = Play(shortest);
        ADD_FAILURE() << "seed " << seed << " (QOR_SOAK_SEED=" << seed << "), failed after " << failed->second
                      << " actions: " << failed->first << "\nshortest failing list (" << shortest.size()
                      << " actions" << (again ? ", " + again->first : std::string(", no longer fails"))
                      << "):\n" << Listed(shortest);
        return false;
    }

    std::vector<GameFile> files_;
    int current_ = 0;
    std::optional<std::string> failure_;
};

const RandomPlaySoak::ActionKind RandomPlaySoak::Kinds[] = {
    {"press", 30, &RandomPlaySoak::Press},
    {"drag", 12, &RandomPlaySoak::Drag},
    {"column clue", 6, &RandomPlaySoak::ColumnClue},
    {"row clue", 6, &RandomPlaySoak::RowClue},
    {"plane", 8, &RandomPlaySoak::Plane},
    {"stage step", 10, &RandomPlaySoak::Step},
    {"give up", 1, &RandomPlaySoak::GiveUp},
    {"erase", 2, &RandomPlaySoak::Erase},
    {"undo or redo", 8, &RandomPlaySoak::UndoRedo},
    {"keys", 10, &RandomPlaySoak::Keys},
    {"hint", 3, &RandomPlaySoak::Hint},
    {"view", 2, &RandomPlaySoak::View},
    {"DataLoad", 2, &RandomPlaySoak::DataLoad},
    {"restart", 2, &RandomPlaySoak::Restart},
};

std::vector<Action> RandomPlaySoak::Generate(std::uint32_t seed, size_t count) {
    std::mt19937 random(seed);
    std::vector<int> weights;
    for (const ActionKind& k : Kinds) weights.push_back(k.Weight);
    std::discrete_distribution<size_t> kind(weights.begin(), weights.end());
    std::vector<Action> actions(count);
    for (Action& a : actions) a = {kind(random), static_cast<std::uint32_t>(random())};
    return actions;
}

TEST_F(RandomPlaySoak, AnswerFilesHoldTheMarksLastShown) {
    const std::uint32_t seconds = EnvNumber("QOR_SOAK_SECONDS", 0);
    std::uint32_t seed = EnvNumber("QOR_SOAK_SEED", seconds ? static_cast<std::uint32_t>(std::time(nullptr)) : 20261216);
    if (seconds == 0) {
        PlayGame(seed, EnvNumber("QOR_SOAK_ACTIONS", 2000));
        return;
    }
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    size_t played = 0, games = 0;
    while (Clock::now() < end) {
        std::printf("game %zu, seed %u\n", games + 1, seed);
        std::fflush(stdout);
        if (!PlayGame(seed, GameLength)) break;
        played += GameLength;
        ++games;
        ++seed;
    }
    std::printf("soak: %zu actions in %zu games without a lost mark\n", played, games);
    RecordProperty("actions", static_cast<int>(played));
}

}  // namespace
