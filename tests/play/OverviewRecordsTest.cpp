// The stage overview with records of play: a finished stage's tile shows its
// best time (with ★ when a finish used no hint), a pack's line its time, and
// a line under the packs the totals; a record kept for another picture at
// the same place shows nowhere.
#include <QLabel>
#include <QTest>

#include "WindowFixture.h"
#include "app/StageOverview.h"
#include "app/StageTileGrid.h"
#include "puzzle/StageDigest.h"
#include "records/RecordsDatabase.h"
#include "view/TileDrawing.h"

namespace {
namespace fs = std::filesystem;
using namespace qortest;
using qor::records::Outcome;
using qor::records::SavedAttempt;

class OverviewRecords : public WindowFixture {
protected:
    static std::string Digest(int stage) {
        auto s = std::make_unique<qor::puzzle::PuzzleState>();
        s->ColCount = s->RowCount = 5;
        for (int p = 0; p < 3; ++p) s->Solution[p][FilledColumn(stage)][p] = 1;
        return qor::puzzle::PictureDigest(*s);
    }
    const TStageOverview::Pack& PackNamed(const std::string& name) const {
        for (const auto& pack : form->StageOverview()->Packs())
            if (fs::path(pack.File).filename() == name) return pack;
        throw std::runtime_error("no pack " + name);
    }
};

TEST_F(OverviewRecords, TilesPackLineAndTotals) {
    const fs::path set = StageFile("rec.qor", 4);
    {
        qor::records::RecordsDatabase db(PlayRecords::DatabasePath());
        const qor::records::StageKey s2{"rec.qor", 2, Digest(2)}, s3{"rec.qor", 3, Digest(3)};
        db.RecordEnd(s2, Outcome::Finished, 754'000, 2, 1'700'000'000, SavedAttempt{754'000, 2, false}, 754'000, 2);
        db.RecordEnd(s2, Outcome::Finished, 605'900, 0, 1'700'000'100, SavedAttempt{605'900, 0, false}, 605'900, 0);
        db.RecordEnd(s3, Outcome::Finished, 61'000, 1, 1'700'000'200, SavedAttempt{61'000, 1, false}, 61'000, 1);
        db.SaveAttempt({"rec.qor", 4, "0000000000000000"}, SavedAttempt{9'000'000, 5, true}, 9'000'000, 5);   // another picture
        db.SaveAttempt({"other.qor", 1, Digest(1)}, SavedAttempt{30'000, 0, true}, 30'000, 0);
    }
    // Stage 2 and 3 finished in the answer file; only 2's record holds its
    // picture, the record of stage 3 belongs to stage 3's picture as well.
    WriteBytes(AnswerPath("rec.qor"), WithRecord(WithRecord({}, 2, [] {
                                                     auto s = std::make_unique<qor::puzzle::PuzzleState>();
                                                     SolveStage(*s, 2);
                                                     return qortest::MarksImage(*s);
                                                 }()),
                                                 3, [] {
                                                     auto s = std::make_unique<qor::puzzle::PuzzleState>();
                                                     SolveStage(*s, 3);
                                                     return qortest::MarksImage(*s);
                                                 }()));
    StartActive(Q(set));
    QTest::keyClick(form.get(), Qt::Key_L);
    ASSERT_NE(form->StageOverview(), nullptr);

    const TStageOverview::Pack& pack = PackNamed("rec.qor");
    ASSERT_EQ(pack.Records.size(), 4u);
    EXPECT_EQ(qor::view::TileRecordText(pack.Records[1]), QStringLiteral("★10:05"));
    EXPECT_EQ(qor::view::TileRecordText(pack.Records[2]), QStringLiteral("1:01"));
    EXPECT_EQ(qor::view::TileRecordText(pack.Records[3]), QString()) << "a record of another picture";
    EXPECT_EQ(pack.PlayedMs, 754'000 + 605'900 + 61'000);

    const int index = static_cast<int>(&pack - form->StageOverview()->Packs().data());
    EXPECT_TRUE(form->StageOverview()->PackLine(index).endsWith(QStringLiteral("完成 2 / 4　23:40"))) << form->StageOverview()->PackLine(index).toStdString();
    ASSERT_TRUE(form->StageOverview()->TotalsLine()->isVisible());
    EXPECT_EQ(form->StageOverview()->TotalsLine()->text(), QStringLiteral("記録の合計\n完成 2面　時間 2:54:10　ヒント 8回"));
}

}  // namespace
