// The stage file in play and the stage on screen: stepping between stages and
// loading a chosen file, with the marks saved before a stage is left and
// everything rolled back when the new stage cannot be read.  The session
// works on the state and the files alone; the window runs the check and the
// drawing afterwards, in its own order, and tells the player of a problem.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "control/MarkHistory.h"
#include "puzzle/AnswerFile.h"
#include "puzzle/PuzzleState.h"

namespace qor::control {

enum class StageOutcome {
    Ignored,      // no stage file yet: a step has nothing to save to or read
    Loaded,       // the new stage is in the state with its saved marks
    Unreadable,   // the file or the stage could not be read; nothing changed
    Stayed,       // a step whose save failed: the stage on screen stays as it
                  // was, marks, plane and undo history, so nothing unsaved is lost
};

struct StageChange {
    StageOutcome Outcome = StageOutcome::Ignored;
    // The save of the stage that was left: Saved, NoStageFile when there was
    // none to save, Failed with the system's reason and the answer file.
    puzzle::SaveResult Save{puzzle::SaveStatus::NoStageFile, 0, {}};
};

class StageSession {
public:
    explicit StageSession(puzzle::PuzzleState& state) : state_(state) {}

    // The current stage file (in the system's encoding); empty until a file
    // has been loaded.  Only a successful LoadFile changes it.
    const std::string& StageFile() const { return stageFile_; }
    bool HasStageFile() const;

    // A stepper: saves the marks of the stage on screen, moves StageNo by
    // `step` within the file, selects the red plane, reads the stage and its
    // saved marks.  When the save fails, nothing moves (Stayed): reading the
    // stage would put the file's older marks over the ones on screen.  When
    // the stage cannot be read (the file changed since it was loaded),
    // StageNo and CurrentPlane go back to what they were and the stage on
    // screen stays, its marks already saved.
    StageChange Step(int step);

    // Goes to stage `stageNo` (kept within the file) as a stepper does after
    // its save: selects the red plane, reads the stage and its saved marks,
    // rolling back when it cannot be read.  Nothing is saved: the stage
    // overview calls it after a save of its own, or right after LoadFile.
    StageChange EnterStage(std::int32_t stageNo);

    // A confirmed DataLoad of `path` (absolute): counts its stages first, and
    // only a file that counts saves the stage on screen and becomes the
    // current file, at stage 1 with its saved marks.  A file whose first stage
    // cannot be read after all leaves the file, StageNo and StageCount as
    // they were.  The caller selects the red plane.
    StageChange LoadFile(const std::string& path);

    // Saves the marks of the stage on screen (Exit, closing the window).
    puzzle::SaveResult SaveCurrent() const;

    // The undo history of the marks: each stage of the file keeps its steps
    // while the session steps away and back; loading a file clears them.
    MarkHistory& History() { return history_; }

    // Told after the state changed: a new stage file became current (before
    // its first stage is entered), a stage was entered (also the same stage
    // again, at either end of the file).  Per-stage companions of the marks
    // hang here.
    std::function<void(const std::string& stageFile)> OnStageFileChanged;
    std::function<void(std::int32_t stageNo)> OnStageEntered;

private:
    StageChange MoveTo(std::int32_t stageNo);
    bool ReadStage();   // the stage StageNo of the current file, then its marks
    void Entered();

    puzzle::PuzzleState& state_;
    std::string stageFile_;
    MarkHistory history_;
};

}  // namespace qor::control
