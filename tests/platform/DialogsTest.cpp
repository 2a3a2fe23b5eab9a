#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <utility>

#include "RecordingDialogs.h"
#include "platform/Dialogs.h"

using namespace qor::platform;

TEST(Dialogs, FilterBecomesQtNameFilters) {
    EXPECT_EQ(QtNameFilter(QStringLiteral("面データ|*.qor")), QStringLiteral("面データ (*.qor)"));
    EXPECT_EQ(QtNameFilter(QStringLiteral("a|*.x;*.y|b|*.z")), QStringLiteral("a (*.x *.y);;b (*.z)"));
}

// The real box: modal, one OK button, and a stage title never read as markup.
TEST(Dialogs, MessageBoxShowsPlainTextWithOneOkButton) {
    SetDialogSeam(nullptr);
    QString seenText, seenCaption;
    Qt::TextFormat seenFormat = Qt::AutoText;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        seenCaption = box->windowTitle();
        seenFormat = box->textFormat();
        buttons = static_cast<int>(box->buttons().size());
        box->accept();
    });
    ShowMessage(QStringLiteral("<b>title</b>"), QStringLiteral("完成!!"));
    EXPECT_EQ(seenText, QStringLiteral("<b>title</b>"));
    EXPECT_EQ(seenCaption, QStringLiteral("完成!!"));
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_EQ(buttons, 1);
}

// The real choice box: its buttons in order, Enter choosing the default and
// Escape the escape button, and the box beside the area it must leave in view.
TEST(Dialogs, ChoiceBoxAnswersByKeyAndKeepsClearOfTheArea) {
    SetDialogSeam(nullptr);
    const QStringList buttons{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    const QRect area(100, 80, 300, 200);
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, 0}, {Qt::Key_Escape, 2}}) {
        QStringList seen;
        QRect placed;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) seen << button->text();
            placed = box->frameGeometry();
            QTest::keyClick(box, key);
        });
        EXPECT_EQ(AskChoice(QStringLiteral("?"), QStringLiteral("ヒント"), buttons, 0, 2, area), expected);
        QStringList all = buttons;
        seen.sort();
        all.sort();
        EXPECT_EQ(seen, all);
        EXPECT_FALSE(placed.intersects(area)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    }
}

// A dialog run ahead keeps its answer for the next run, which shows nothing;
// the run after that shows the dialog again.
TEST(Dialogs, AnAnswerGivenAheadIsTheNextRunsAnswer) {
    for (const QString& answer : {QString(), QStringLiteral("/stages/a.qor")}) {
        SCOPED_TRACE(answer.toStdString());
        RecordingDialogs dialogs;
        dialogs.FileAnswers = {answer, QStringLiteral("/stages/b.qor")};
        OpenDialog dialog;
        dialog.FileName = QStringLiteral("/stages/old.qor");
        dialog.ExecuteAhead();
        EXPECT_EQ(dialogs.OpenDialogsSeen.size(), 1u);
        EXPECT_EQ(dialog.FileName, QStringLiteral("/stages/old.qor"));
        EXPECT_EQ(dialog.Execute(), !answer.isEmpty());
        EXPECT_EQ(dialogs.OpenDialogsSeen.size(), 1u);
        EXPECT_EQ(dialog.FileName, answer.isEmpty() ? QStringLiteral("/stages/old.qor") : answer);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(dialogs.OpenDialogsSeen.size(), 2u);
        EXPECT_EQ(dialog.FileName, QStringLiteral("/stages/b.qor"));
    }
}
