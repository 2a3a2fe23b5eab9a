// Qt's own words in the open-file dialog and the message box are Japanese
// when Qt's Japanese translation is installed (the application object loads
// it whatever the locale); without it they stay Qt's English ones.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

TEST(Translation, DialogAndBoxWordsAreJapanese) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "Qt's Japanese translation is not installed";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    for (const QFileDialog::DialogLabel label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                                 QFileDialog::Accept, QFileDialog::Reject}) {
        const QString text = dialog.labelText(label);
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() >= 0x3000; }))
            << label << ": " << text.toStdString();
    }
}
