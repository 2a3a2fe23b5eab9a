// The stage session on real files in a folder of its own: what is saved
// before a stage is left, what is read, and what is rolled back when the new
// stage or file cannot be read.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include "StageFiles.h"
#include "TempFolder.h"
#include "control/StageSession.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;
using qor::control::StageOutcome;

// Gives each test a session on real files in a temporary folder, with the session's callbacks
// written to `events` as text so that their order can be compared.
class StageSessionTest : public testing::Test {
protected:
    StageSessionTest() { Fresh(); }
    // A new state and session, as the window has at start-up.
    void Fresh() {
        // The session works on *state, so it has to go before the state it refers to is replaced.
        session.reset();
        state = std::make_unique<qor::puzzle::PuzzleState>();
        session = std::make_unique<qor::control::StageSession>(*state);
        // Both callbacks append to the same list, which shows their order across the two kinds.
        // Fresh does not empty the list; the table tests clear it just before the call they check.
        session->OnStageFileChanged = [this](const std::string& file) { events.push_back("file " + file); };
        session->OnStageEntered = [this](std::int32_t n) { events.push_back("stage " + std::to_string(n)); };
    }
    std::string StageFile(const std::string& name, int stages) {
        WriteBytes(dir / name, StageFileText(stages));
        return (dir / name).string();
    }
    // Marks in all three planes that no fixture stage holds.
    void MakeMarks() {
        // One cell per plane, each in another column and with values that alternate between
        // cvCross and the one after it, so planes that were swapped or dropped on the way to the
        // file would show in the image.
        for (int p = 0; p < qor::puzzle::PlaneCount; ++p) state->Answer[p].Cells[4][p + 1] = qor::puzzle::cvCross + p % 2;
        state->Answer[1].RowClueMarks[2][3] = 1;
    }

    TempFolder dir{"qor-session"};
    std::unique_ptr<qor::puzzle::PuzzleState> state;
    // Declared after state, and so destroyed before it.
    std::unique_ptr<qor::control::StageSession> session;
    std::vector<std::string> events;
};

TEST_F(StageSessionTest, StepsTable) {
    struct Case {
        const char* name;
        int from, step;
        // Runs after the file is loaded and the marks are made, so it spoils the files under a
        // session that is already open.
        std::function<void(const fs::path& stages, const fs::path& answers)> change;   // after the marks
        StageOutcome outcome;
        int stageNo;                 // afterwards
        // True also for an unreadable stage file: the marks are written before the next stage is
        // read, so they reach the record even when the step is rolled back.
        bool saved;                  // the leaving stage's marks are in its record
        qor::puzzle::SaveStatus save;
        int saveErrno;
    };
    const auto none = [](const fs::path&, const fs::path&) {};
    const Case cases[] = {
        {"+1 inside the file", 1, +1, none, StageOutcome::Loaded, 2, true, qor::puzzle::SaveStatus::Saved, 0},
        {"-5 stops at stage 1", 3, -5, none, StageOutcome::Loaded, 1, true, qor::puzzle::SaveStatus::Saved, 0},
        {"+1 on the last stage reads it again", 3, +1, none, StageOutcome::Loaded, 3, true, qor::puzzle::SaveStatus::Saved, 0},
        {"stage file deleted", 2, +1, [](const fs::path& s, const fs::path&) { fs::remove(s); },
         StageOutcome::Unreadable, 2, true, qor::puzzle::SaveStatus::Saved, 0},
        {"stage file replaced by garbage", 2, -1,
         [](const fs::path& s, const fs::path&) { WriteBytes(s, std::string(500, '\x9c')); },
         StageOutcome::Unreadable, 2, true, qor::puzzle::SaveStatus::Saved, 0},
        {"answer file a folder: the stage stays with its marks", 1, +1,
         [](const fs::path&, const fs::path& a) { fs::remove(a); fs::create_directory(a); },
         StageOutcome::Stayed, 1, false, qor::puzzle::SaveStatus::Failed, EISDIR},
    };
    // Each case loads set.qor, walks to stage `from`, marks it, spoils the files if asked, and
    // takes one step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again at stage 0 with no file, so that the walk to `from` begins at stage 1 after
        // the load.
        Fresh();
        const fs::path stages = StageFile("set.qor", 3), answers = dir / "set.ans";
        ASSERT_EQ(session->LoadFile(stages.string()).Outcome, StageOutcome::Loaded);
        while (state->StageNo < c.from) session->Step(+1);   // creates the answer file
        MakeMarks();
        // Entering a stage sets the plane back to red. Starting from green shows below whether the
        // stage was entered or left as it was.
        state->CurrentPlane = qor::puzzle::plGreen;
        // Taken before the step, as the image to find in the answer file and on screen afterwards.
        const std::string marks = MarksImage(*state);
        c.change(stages, answers);
        // Drops the events of the load and the walk, leaving just those of the step under test.
        events.clear();

        const qor::control::StageChange change = session->Step(c.step);
        EXPECT_EQ(change.Outcome, c.outcome);
        EXPECT_EQ(change.Save.Status, c.save);
        EXPECT_EQ(change.Save.Errno, c.saveErrno);
        // The path is reported for a failed save too, and is the stage file's path with the ending
        // .ans.
        EXPECT_EQ(change.Save.AnswerPath, answers.string());
        EXPECT_EQ(state->StageNo, c.stageNo);
        EXPECT_EQ(state->StageCount, 3);
        EXPECT_EQ(session->StageFile(), stages.string());
        // Records lie one after another, Rec bytes each, with stage 1 first: leaving stage 3 puts
        // its marks at offset 2 * Rec.
        if (c.saved) EXPECT_SAME_BYTES(ReadBytes(answers).substr(Rec * (c.from - 1), Rec), marks);
        if (c.outcome == StageOutcome::Loaded) {
            EXPECT_EQ(state->CurrentPlane, qor::puzzle::plRed);
            // One stage event and no file event, since a step stays in the same file. It comes
            // even when the step ends on the stage it started from.
            EXPECT_EQ(events, std::vector<std::string>{"stage " + std::to_string(c.stageNo)});
            // The stage's saved marks are read back; a stage never saved is blank.
            if (c.saved) EXPECT_SAME_BYTES(MarksImage(*state), c.stageNo == c.from ? marks : std::string(Rec, '\0'));
        } else {
            // A step that did not load must leave plane, title and marks as they were and tell
            // nobody.
            EXPECT_EQ(state->CurrentPlane, qor::puzzle::plGreen);
            EXPECT_STREQ(state->StageTitle, ("S" + std::to_string(c.from)).c_str());
            EXPECT_SAME_BYTES(MarksImage(*state), marks);
            EXPECT_TRUE(events.empty());
        }
        std::error_code ec;
        // The answers must not reach the next case: stage 1's marks from the first case would come
        // back in the second, which expects a blank stage 1. remove_all also takes the folder that
        // one case puts in place of the answer file.
        fs::remove_all(answers, ec);
        fs::remove_all(stages, ec);
    }
}

// With no stage file there is nowhere to save and nothing to enter, so steps and SaveCurrent
// report that and leave the state, the folder and the listeners alone.
TEST_F(StageSessionTest, StepsBeforeAnyFileDoNothing) {
    for (int step : {+1, -1, +5, -5}) {
        const qor::control::StageChange change = session->Step(step);
        EXPECT_EQ(change.Outcome, StageOutcome::Ignored);
        EXPECT_EQ(change.Save.Status, qor::puzzle::SaveStatus::NoStageFile);
    }
    EXPECT_EQ(session->SaveCurrent().Status, qor::puzzle::SaveStatus::NoStageFile);
    EXPECT_EQ(state->StageNo, 0);
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    EXPECT_TRUE(events.empty());
}

// A chosen file must count before anything is saved or changed.  The file
// on screen (stage 2 of a.qor, marked) stays in every refused case.
TEST_F(StageSessionTest, LoadFileTable) {
    struct Case {
        const char* name;
        std::string chosen;        // file name in the folder
        std::string bytes;         // written there unless empty
        // Runs after the marks are made and the chosen file is written, just before the load.
        std::function<void(const fs::path& dir)> spoil;
        StageOutcome outcome;
        // NoStageFile in the refused cases means that no save was tried, although a file is on
        // screen.
        qor::puzzle::SaveStatus save;
    };
    const auto none = [](const fs::path&) {};
    const Case cases[] = {
        {"another stage file", "b.qor", StageFileText(4), none, StageOutcome::Loaded, qor::puzzle::SaveStatus::Saved},
        {"the same file again", "a.qor", "", none, StageOutcome::Loaded, qor::puzzle::SaveStatus::Saved},
        {"a missing file", "missing.qor", "", none, StageOutcome::Unreadable, qor::puzzle::SaveStatus::NoStageFile},
        {"not a stage file", "bad.qor", "not a stage file\n", none, StageOutcome::Unreadable, qor::puzzle::SaveStatus::NoStageFile},
        {"a folder", "folder.qor", "", [](const fs::path& d) { fs::create_directory(d / "folder.qor"); },
         StageOutcome::Unreadable, qor::puzzle::SaveStatus::NoStageFile},
        {"the answers on screen cannot be saved", "b.qor", StageFileText(4),
         [](const fs::path& d) { fs::remove(d / "a.ans"); fs::create_directory(d / "a.ans"); },
         StageOutcome::Loaded, qor::puzzle::SaveStatus::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const std::string first = StageFile("a.qor", 3);
        ASSERT_EQ(session->LoadFile(first).Outcome, StageOutcome::Loaded);
        // Moves to stage 2 and, by saving stage 1 on the way, creates a.ans.
        session->Step(+1);
        MakeMarks();
        const std::string marks = MarksImage(*state);
        // Empty bytes leave the folder as it is: a.qor keeps its stages, missing.qor stays absent,
        // and folder.qor is made by spoil.
        if (!c.bytes.empty()) WriteBytes(dir / c.chosen, c.bytes);
        c.spoil(dir.Path());
        const bool answersHeld = fs::is_regular_file(dir / "a.ans");
        // Kept to show that a refused file leaves the answers on disk byte for byte as they were.
        const std::string answersBefore = ReadBytes(dir / "a.ans");
        events.clear();

        const std::string chosen = (dir / c.chosen).string();
        const qor::control::StageChange change = session->LoadFile(chosen);
        EXPECT_EQ(change.Outcome, c.outcome);
        EXPECT_EQ(change.Save.Status, c.save);
        // Unlike a step, which stays when the save fails, choosing a file goes on to load it and
        // only reports the failure, with the old file's answer path.
        if (c.save == qor::puzzle::SaveStatus::Failed) {
            EXPECT_EQ(change.Save.Errno, EISDIR);
            EXPECT_EQ(change.Save.AnswerPath, (dir / "a.ans").string());
        }
        if (c.outcome == StageOutcome::Loaded) {
            EXPECT_EQ(session->StageFile(), chosen);
            EXPECT_EQ(state->StageNo, 1);
            EXPECT_EQ(state->StageCount, c.chosen == "a.qor" ? 3 : 4);
            // The file event comes before the stage event, also when the same file is chosen
            // again.
            EXPECT_EQ(events, (std::vector<std::string>{"file " + chosen, "stage 1"}));
            // Stage 1's own marks: none were ever saved for it.
            EXPECT_SAME_BYTES(MarksImage(*state), std::string(Rec, '\0'));
            // The marks were made on stage 2, whose record starts after the first Rec bytes. They
            // go to the old file's answers, not to those of the file now loaded.
            if (c.save == qor::puzzle::SaveStatus::Saved) EXPECT_SAME_BYTES(ReadBytes(dir / "a.ans").substr(Rec, Rec), marks);
        } else {
            EXPECT_EQ(session->StageFile(), first);
            EXPECT_EQ(state->StageNo, 2);
            EXPECT_EQ(state->StageCount, 3);
            EXPECT_SAME_BYTES(MarksImage(*state), marks);
            EXPECT_EQ(fs::is_regular_file(dir / "a.ans"), answersHeld);
            EXPECT_SAME_BYTES(ReadBytes(dir / "a.ans"), answersBefore);
            EXPECT_TRUE(events.empty());
        }
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
    }
}

// The history goes with the session: each stage keeps its steps across
// stepping, a step whose save failed keeps the stage and its steps, a stage
// whose marks did not come back as left loses them, and another file clears
// them all.
TEST_F(StageSessionTest, HistoryFollowsTheStages) {
    const fs::path stages = StageFile("set.qor", 3), answers = dir / "set.ans";
    ASSERT_EQ(session->LoadFile(stages.string()).Outcome, StageOutcome::Loaded);
    // The reference is used across steps and loads, so the session must keep the same history
    // object throughout.
    qor::control::MarkHistory& history = session->History();
    // A change becomes one undo step by standing between BeginStep and EndStep. Each call uses
    // another x, so the edits do not cover each other.
    auto edit = [&](int x) {
        history.BeginStep(*state);
        state->Answer[0].Cells[x][4] = qor::puzzle::cvCross;
        history.EndStep(*state);
    };
    edit(1);
    session->Step(+1);
    edit(2);
    session->Step(-1);
    EXPECT_EQ(history.UndoCount(1), 1u);
    // Takes back the edit on stage 1 after a trip to stage 2, so the kept step still fits the
    // marks read from the file.
    history.Undo(*state);
    EXPECT_EQ(state->Answer[0].Cells[1][4], qor::puzzle::cvBlank);
    session->Step(+1);
    fs::rename(answers, dir / "saved.ans");
    // A folder under the answer file's name makes the next save fail, while the real answers wait
    // in saved.ans.
    fs::create_directory(answers);
    EXPECT_EQ(session->Step(-1).Outcome, StageOutcome::Stayed);
    EXPECT_EQ(state->StageNo, 2);
    EXPECT_EQ(state->Answer[0].Cells[2][4], qor::puzzle::cvCross);
    EXPECT_EQ(history.UndoCount(2), 1u);
    fs::remove(answers);
    // With the real file back, the next step can save stage 2 and leave it.
    fs::rename(dir / "saved.ans", answers);
    session->Step(-1);
    // Stage 2's record changed meanwhile: its steps no longer fit its marks.
    WriteBytes(answers, WithRecord(ReadBytes(answers), 2, std::string(Rec, '\0')));
    session->Step(+1);
    EXPECT_EQ(history.UndoCount(2), 0u);
    // Gives stage 2 a step again, so that the zero counts after the load come from the clearing
    // and not from a history that was already empty.
    edit(3);
    ASSERT_EQ(session->LoadFile(StageFile("other.qor", 2)).Outcome, StageOutcome::Loaded);
    EXPECT_EQ(history.UndoCount(1) + history.UndoCount(2), 0u);
    // The undo above was on stage 1, so its redo side is checked as well.
    EXPECT_EQ(history.RedoCount(1), 0u);
}

}  // namespace

namespace {

// Going to a stage is a step without its save: no answer file is written,
// the number is kept within the file, and the stage comes with its marks.
TEST_F(StageSessionTest, EnterStageReadsWithoutSaving) {
    const fs::path stages = StageFile("set.qor", 4), answers = dir / "set.ans";
    auto marked = std::make_unique<qor::puzzle::PuzzleState>();
    SolveStage(*marked, 3);
    // Builds an answer file that holds the marks for stage 3 before the session opens the stage
    // file.
    WriteBytes(answers, WithRecord({}, 3, MarksImage(*marked)));
    ASSERT_EQ(session->LoadFile(stages.string()).Outcome, StageOutcome::Loaded);
    const std::string before = ReadBytes(answers);
    // Marks on stage 1 that EnterStage must not write; a save would change the bytes compared with
    // `before`.
    MakeMarks();
    state->CurrentPlane = qor::puzzle::plBlue;

    const auto change = session->EnterStage(3);
    EXPECT_EQ(change.Outcome, StageOutcome::Loaded);
    // The status says that no save was tried, not that the file is missing: a stage file is loaded
    // here.
    EXPECT_EQ(change.Save.Status, qor::puzzle::SaveStatus::NoStageFile);
    EXPECT_EQ(state->StageNo, 3);
    EXPECT_EQ(state->CurrentPlane, qor::puzzle::plRed);
    EXPECT_SAME_BYTES(MarksImage(*state), MarksImage(*marked));
    EXPECT_SAME_BYTES(ReadBytes(answers), before);
    EXPECT_EQ(events.back(), "stage 3");

    // The file has 4 stages, so 9 becomes 4, and 0 and -3 become 1. The last pair leaves the
    // session on stage 1, which the rollback check below relies on.
    for (const auto& [asked, reached] : {std::pair{9, 4}, {0, 1}, {-3, 1}}) {
        EXPECT_EQ(session->EnterStage(asked).Outcome, StageOutcome::Loaded) << asked;
        EXPECT_EQ(state->StageNo, reached) << asked;
    }
    fs::remove(stages);
    EXPECT_EQ(session->EnterStage(2).Outcome, StageOutcome::Unreadable);
    EXPECT_EQ(state->StageNo, 1) << "rolled back";

    Fresh();
    EXPECT_EQ(session->EnterStage(2).Outcome, StageOutcome::Ignored) << "no stage file yet";
}

}  // namespace
