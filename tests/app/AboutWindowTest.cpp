/*
 * Drives the About window through the main window's command and both windows' click handlers,
 * checking that the main window is disabled while About is up and enabled again once it is
 * dismissed. Four of the tests take both windows from the WindowTest fixture; the one about
 * start-up builds its own TForm1, because it has to see Form2 go from null to built.
 */
#include <QCoreApplication>
#include <QMenuBar>

#include "WindowTestSupport.h"

TEST_F(WindowTest, AboutDisablesTheMainWindowUntilOk) {
    EXPECT_FALSE(About().Visible());
    F().Show();
    F().About1->Action()->trigger();
    EXPECT_TRUE(About().Visible());
    EXPECT_FALSE(F().Enabled());
    EXPECT_FALSE(F().menuBar()->isEnabled());   // its menu takes no input either

    About().Button1->click();
    EXPECT_FALSE(About().Visible());
    EXPECT_TRUE(F().Enabled());
    EXPECT_TRUE(F().Visible());
}

TEST_F(WindowTest, AboutCloseBoxActsAsOkAndKeepsTheWindow) {
    F().Show();
    F().About1Click(nullptr);
    EXPECT_TRUE(About().close());   // accepted, so a quitting program is never held up
    EXPECT_FALSE(About().Visible());
    EXPECT_FALSE(About().testAttribute(Qt::WA_DeleteOnClose));   // hidden, not destroyed
    EXPECT_TRUE(F().Enabled());
    F().About1Click(nullptr);                // and it can be shown again
    EXPECT_TRUE(About().Visible());
    EXPECT_FALSE(F().Enabled());
    About().Button1Click(nullptr);
}

TEST_F(WindowTest, AboutReappearsWhereItWasLeft) {
    F().About1Click(nullptr);
    QCoreApplication::processEvents();
    About().move(40, 30);
    QCoreApplication::processEvents();
    // Read back instead of assuming (40, 30), since a window system may place the window
    // elsewhere; only the second showing has to match.
    const QPoint left = About().pos();
    About().Button1Click(nullptr);
    F().About1Click(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(About().pos(), left);
    About().Button1Click(nullptr);
}

// Start-up builds no About window; the command builds it once.
TEST(AboutWindow, IsBuiltAtItsFirstCommandAndKept) {
    RecordingDialogs dialogs;
    TForm1 form;
    // Fails at once if an earlier test in this process left Form2 set.
    ASSERT_EQ(Form2, nullptr);
    form.Show();
    form.About1Click(nullptr);
    ASSERT_NE(Form2, nullptr);
    // Takes ownership; declared after `form`, so About is deleted before the main window.
    const std::unique_ptr<TForm2> about(Form2);
    EXPECT_TRUE(about->Visible());
    EXPECT_FALSE(form.Enabled());
    about->Button1Click(nullptr);
    form.About1Click(nullptr);
    // The same pointer shows that the second command reuses the window.
    EXPECT_EQ(Form2, about.get());
    about->Button1Click(nullptr);
}

TEST_F(WindowTest, AboutShowsNameVersionAndMaker) {
    EXPECT_EQ(About().Caption(), QStringLiteral("Qorvan2"));
    EXPECT_EQ(About().Label1->Caption(), QStringLiteral("Qorvan2 For Window"));
    EXPECT_EQ(About().Label2->Caption(), QStringLiteral("Ver 1.00"));
    EXPECT_EQ(About().Label3->Caption(), QStringLiteral("Qorvan2 Project"));
    EXPECT_EQ(About().Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(About().ClientArea()->width(), 195);
    EXPECT_EQ(About().ClientArea()->height(), 112);
    EXPECT_EQ(About().Button1->Left(), 64);
    EXPECT_EQ(About().Button1->Top(), 80);
}
