// The records of play through real events on the main window: finishing a
// small stage records it (with the timer's finish line), give up records no
// finish, an Erase to no mark begins a new attempt, and the time is kept
// across a stage step and a restart.
#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "WindowFixture.h"
#include "app/SettingsWindow.h"
#include "puzzle/StageDigest.h"
#include "records/RecordsDatabase.h"

namespace {
using namespace qortest;
using qor::records::RecordsDatabase;

class RecordsPlay : public WindowFixture {
protected:
    void Key(Qt::Key key) { QTest::keyClick(form.get(), key); }
    void Click(int x, int y) { QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(x, y)); }
    // Stage 1 of the fixture: red (0, 0), green (0, 1), blue (0, 2), planes
    // chosen with their keys, the last press finishing it.
    void Finish() {
        const int column = FilledColumn(form->StageNo);
        const Qt::Key planes[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
        for (int p = 0; p < 3; ++p) {
            Key(planes[p]);
            Click(column, p);
        }
    }
    qor::records::StageKey KeyOf(const std::string& pack, int stage) const {
        auto state = std::make_unique<qor::puzzle::PuzzleState>();
        state->ColCount = state->RowCount = 5;
        for (int p = 0; p < 3; ++p) state->Solution[p][FilledColumn(stage)][p] = 1;
        return {pack, stage, qor::puzzle::PictureDigest(*state)};
    }
    bool FinishLineShown() const {
        const auto* line = form->Records().FinishLine();
        return line != nullptr && line->isVisible();
    }
};

TEST_F(RecordsPlay, FinishingAStageRecordsItAndTheTimerTellsTheTime) {
    StartActive(Q(StageFile("r.qor", 3)));
    EXPECT_EQ(form->Records().TimerLabel(), nullptr) << "nothing of the timer until T";
    Key(Qt::Key_T);
    ASSERT_NE(form->Records().TimerLabel(), nullptr);
    EXPECT_TRUE(form->Records().TimerLabel()->isVisible());
    QTest::qWait(1100);
    Finish();
    EXPECT_EQ(Captions(), (std::vector<QString>{QStringLiteral("完成!!")}));

    RecordsDatabase db(form->Records().DatabasePath());
    const std::int64_t best = db.BestTime(KeyOf("r.qor", 1));
    EXPECT_GE(best, 1000);
    EXPECT_LT(best, 60'000);
    ASSERT_TRUE(FinishLineShown());
    EXPECT_EQ(form->Records().FinishLine()->Caption(), QStringLiteral(" 記録 %1（初めての完成）").arg(form->Records().TimerLabel()->Caption()));
    EXPECT_TRUE(form->Records().FinishLine()->Caption().startsWith(QStringLiteral(" 記録 0:01")));
    EXPECT_FALSE(form->Records().Clock().Running()) << "a finished stage's clock stands still";

    Key(Qt::Key_Right);   // the next key ends the line
    EXPECT_FALSE(FinishLineShown());
    Key(Qt::Key_T);
    EXPECT_FALSE(form->Records().TimerLabel()->isVisible());
}

// T and the settings window's 経過時間を表示 are one setting: T shows it
// checked, the box hides the timer, and a timer left shown is shown from the
// start of the next run.
TEST_F(RecordsPlay, TheTimerIsASettingKeptForTheNextRun) {
    StartActive(Q(StageFile("r.qor", 1)));
    QTest::keyClick(form.get(), Qt::Key_S);
    TSettingsWindow* window = form->SettingsWindow();
    ASSERT_NE(window, nullptr);
    QCheckBox* box = window->Box(3);
    EXPECT_EQ(box->text(), QStringLiteral("経過時間を表示"));
    EXPECT_FALSE(box->isChecked());
    window->hide();

    Key(Qt::Key_T);
    EXPECT_TRUE(box->isChecked()) << "T is not the box's setting";
    box->click();
    EXPECT_FALSE(form->Records().TimerLabel()->isVisible()) << "the box did not hide the timer";
    box->click();
    EXPECT_TRUE(form->Records().TimerLabel()->isVisible());

    form.reset();
    Start(Q(dir / "r.qor"));
    ASSERT_NE(form->Records().TimerLabel(), nullptr) << "the timer shown last run is not shown";
    EXPECT_TRUE(form->Aids().ShowTimer);
}

TEST_F(RecordsPlay, GiveUpRecordsNoFinishAndEraseToNoMarkBeginsAgain) {
    StartActive(Q(StageFile("r.qor", 3)));
    Click(4, 4);
    form->giveup1Click(nullptr);
    EXPECT_EQ(Captions(), (std::vector<QString>{QStringLiteral("完成!!")}));
    const auto key = KeyOf("r.qor", 1);
    EXPECT_EQ(RecordsDatabase(form->Records().DatabasePath()).BestTime(key), -1);
    EXPECT_FALSE(RecordsDatabase(form->Records().DatabasePath()).LoadAttempt(key).Open);

    for (const Qt::Key plane : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {   // 消去 on every plane
        Key(plane);
        form->N2Click(nullptr);
    }
    EXPECT_EQ(form->Records().Clock().Current(form->Records().Now()).Open, true);
    Finish();
    EXPECT_GE(RecordsDatabase(form->Records().DatabasePath()).BestTime(key), 0) << "the new attempt's finish";
}

// The attempt's time goes with the stage: kept when it is left, taken up
// again on return and after a restart, never counted while away.
TEST_F(RecordsPlay, TimeIsKeptAcrossStagesAndRuns) {
    StartActive(Q(StageFile("r.qor", 3)));
    Click(4, 4);
    QTest::qWait(600);
    Key(Qt::Key_PageDown);   // saves stage 1's attempt
    const auto key = KeyOf("r.qor", 1);
    const std::int64_t kept = RecordsDatabase(form->Records().DatabasePath()).LoadAttempt(key).TimeMs;
    EXPECT_GE(kept, 600);
    QTest::qWait(300);
    form->Exit1Click(nullptr);
    form.reset();

    StartActive(Q(dir / "r.qor"));
    const std::int64_t now = form->Records().Clock().Time(form->Records().Now());
    EXPECT_GE(now, kept);
    EXPECT_LT(now, kept + 300) << "the time away from the stage is not counted";
}

}  // namespace
