// Icons made from PNG files, read a size at a time, against Qt's own icon
// engine, which reads every file at once: the same sizes, the same pixels,
// whatever is asked first.  Where Qt itself reads the files a size at a
// time the engine is not used, and only the tests that hold for whichever
// engine makes the icons run.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <functional>
#include <vector>

#include "TempFolder.h"
#include "platform/LazyIcons.h"

using namespace qor::platform;

namespace {

const QIcon::Mode Modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
const QIcon::State States[] = {QIcon::Off, QIcon::On};
const QSize Sizes[] = {{8, 8},   {16, 16}, {20, 20}, {22, 22},   {24, 24},   {32, 32}, {48, 48},
                       {64, 64}, {20, 16}, {16, 40}, {128, 128}, {200, 200}, {0, 0}};

QImage Painted(const QIcon& icon, QSize rect, qreal ratio, QIcon::Mode mode, QIcon::State state) {
    QImage image((rect + QSize(4, 4)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(2, 2), rect), Qt::AlignCenter, mode, state);
    return image;
}

QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// Asks both icons the same questions in the same order and compares every
// answer: every size, mode and state, at scale 1 and 2.
void ExpectSameAnswers(const QIcon& lazy, const QIcon& qt, const std::string& what) {
    ASSERT_EQ(lazy.isNull(), qt.isNull()) << what;
    for (QIcon::Mode mode : Modes)
        for (QIcon::State state : States) {
            EXPECT_EQ(lazy.availableSizes(mode, state), qt.availableSizes(mode, state)) << what;
            for (QSize size : Sizes) {
                const std::string at = what + " at " + std::to_string(size.width()) + "x" +
                                       std::to_string(size.height()) + " mode " + std::to_string(mode) +
                                       " state " + std::to_string(state);
                EXPECT_EQ(lazy.actualSize(size, mode, state), qt.actualSize(size, mode, state)) << at;
                EXPECT_EQ(Pixels(lazy.pixmap(size, 1.0, mode, state)), Pixels(qt.pixmap(size, 1.0, mode, state))) << at;
                EXPECT_EQ(Painted(lazy, size, 1.0, mode, state), Painted(qt, size, 1.0, mode, state)) << at;
                EXPECT_EQ(Pixels(lazy.pixmap(size, 2.0, mode, state)), Pixels(qt.pixmap(size, 2.0, mode, state))) << at;
                EXPECT_EQ(Painted(lazy, size, 2.0, mode, state), Painted(qt, size, 2.0, mode, state)) << at;
            }
        }
}

// The same icon made twice, by the lazy engine and by Qt's, asked the same
// questions in the same order.  First one size is drawn, then every answer
// compared: each may come from the files read so far or from all of them.
void Compare(const std::function<QIcon()>& make, const std::string& what) {
    const auto qtIcon = [&] {
        const QtFileIconsOnly qtOnly;
        return make();
    };
    for (QSize first : {QSize(16, 16), QSize(24, 24), QSize(128, 128)}) {
        const QIcon lazy = make(), qt = qtIcon();
        EXPECT_EQ(Pixels(lazy.pixmap(first, 1.0)), Pixels(qt.pixmap(first, 1.0))) << what;
        ExpectSameAnswers(lazy, qt, what + " after drawing " + std::to_string(first.width()));
    }
    ExpectSameAnswers(make(), qtIcon(), what + " (asked the sizes first)");
}

// The comparisons need the engine: with a Qt that reads icon files a size at
// a time itself, it is not registered and both icons would be Qt's.
#define SKIP_UNLESS_LAZY_ICONS_IN_USE()                                                     \
    if (!LazyFileIconsInUse()) GTEST_SKIP() << "Qt " << qVersion() << " reads icon files a size at a time itself"

}  // namespace

// Under any Qt: the engine is null until it is given a file (Qt 6.8 gives
// a plugin's new engine the first file only then), and an icon made from
// one file, whichever engine makes it, holds that file.
TEST(LazyIcons, AnIconHoldsTheFirstFileGiven) {
    const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-open-16.png");
    const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(picture.isNull());
    QIcon engine(NewLazyFileIconEngine());
    EXPECT_TRUE(engine.isNull());
    engine.addFile(file);
    for (const QIcon& icon : {engine, QIcon(file)}) {
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        EXPECT_EQ(Pixels(icon.pixmap(QSize(16, 16), 1.0)), picture);
    }
}

TEST(LazyIcons, StandardIconsOfTheStyleMatchQtsEngine) {
    SKIP_UNLESS_LAZY_ICONS_IN_USE();
    QStyle* style = QApplication::style();
    int compared = 0;
    for (int pixmap = 0; pixmap < 200; ++pixmap) {   // past the last standard pixmap
        const auto sp = static_cast<QStyle::StandardPixmap>(pixmap);
        const auto make = [&] { return style->standardIcon(sp); };
        if (make().isNull()) continue;
        Compare(make, "standard pixmap " + std::to_string(pixmap));
        ++compared;
    }
    EXPECT_GT(compared, 40);   // the style draws most of them from its files
}

TEST(LazyIcons, FilesOfEveryKindMatchQtsEngine) {
    SKIP_UNLESS_LAZY_ICONS_IN_USE();
    const qortest::TempFolder folder("qor-lazy-icons");
    const auto write = [&](const char* name, const QImage& image, const char* format) {
        const QString path = QString::fromStdString((folder / name).string());
        image.save(path, format);
        return path;
    };
    QImage red(10, 12, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(40, 40, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255, 128));
    const QString small = write("small.png", red, "PNG");
    const QString large = write("large.png", blue, "PNG");
    const QString jpeg = write("really-a-jpeg.png", blue, "JPEG");
    const QString text = QString::fromStdString((folder / "not-a-picture.png").string());
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    struct Case {
        const char* what;
        std::function<void(QIcon&)> add;
    };
    const Case cases[] = {
        {"sizes given", [&](QIcon& i) { i.addFile(small, {10, 12}); i.addFile(large, {40, 40}); }},
        {"no sizes given", [&](QIcon& i) { i.addFile(small); i.addFile(large); }},
        {"a size that is not the file's", [&](QIcon& i) { i.addFile(small, {16, 16}); i.addFile(large, {40, 40}); }},
        {"modes and states", [&](QIcon& i) {
             i.addFile(small, {10, 12}, QIcon::Normal, QIcon::On);
             i.addFile(large, {40, 40}, QIcon::Disabled, QIcon::Off);
             i.addFile(large, {40, 40}, QIcon::Selected, QIcon::On);
         }},
        {"two files of one size", [&](QIcon& i) { i.addFile(large, {40, 40}); i.addFile(jpeg, {40, 40}); }},
        {"a JPEG named .png", [&](QIcon& i) { i.addFile(jpeg, {40, 40}); i.addFile(small, {10, 12}); }},
        {"a file that is no picture", [&](QIcon& i) { i.addFile(text, {16, 16}); i.addFile(small, {10, 12}); }},
        {"only a file that is no picture", [&](QIcon& i) { i.addFile(text, {16, 16}); }},
        {"a missing file", [&](QIcon& i) { i.addFile(small + QStringLiteral(".gone.png"), {16, 16}); }},
        {"a pixmap added after", [&](QIcon& i) {
             i.addFile(small, {10, 12});
             i.addPixmap(QPixmap::fromImage(blue));
         }},
    };
    for (const Case& c : cases)
        Compare(
            [&] {
                QIcon icon;
                c.add(icon);
                return icon;
            },
            c.what);
}

TEST(LazyIcons, ACopyChangedAfterwardsLeavesTheOriginal) {
    const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-open-16.png");
    QPixmap blue(32, 32), green(48, 48);
    blue.fill(Qt::blue);
    green.fill(Qt::green);
    QIcon unread;   // its file not read yet
    unread.addFile(file, {16, 16});
    QIcon read;     // read whole, a pixmap added
    read.addFile(file, {16, 16});
    read.addPixmap(blue);
    for (QIcon* original : {&unread, &read}) {
        const QList<QSize> before = original->availableSizes();
        QIcon copy = *original;
        copy.addPixmap(green);
        EXPECT_EQ(original->availableSizes(), before);
        EXPECT_EQ(copy.availableSizes(), (before + QList<QSize>{{48, 48}}));
    }
}

TEST(LazyIcons, ReadOnlyTheFilesOfTheSizeDrawn) {
    SKIP_UNLESS_LAZY_ICONS_IN_USE();   // Qt 6.8 falls back on another size when one is gone
    const qortest::TempFolder folder("qor-lazy-icons");
    const QString small = QString::fromStdString((folder / "small.png").string());
    const QString large = QString::fromStdString((folder / "large.png").string());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(small, "PNG"));
    ASSERT_TRUE(picture.scaled(128, 128).save(large, "PNG"));
    QIcon icon;
    icon.addFile(small, {16, 16});
    icon.addFile(large, {128, 128});
    ASSERT_TRUE(QFile::remove(large));
    EXPECT_EQ(Pixels(icon.pixmap(QSize(16, 16), 1.0)), picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The large file is read only when its size is asked for, and it is gone.
    EXPECT_TRUE(icon.pixmap(QSize(128, 128), 1.0).isNull());
}

// The open dialog as the player sees it (side bar, tool buttons, the folder
// box, the file list's icons, the buttons), drawn with the lazy engine and
// with Qt's: the same pixels.
TEST(LazyIcons, TheOpenDialogLooksAsWithQtsEngine) {
    SKIP_UNLESS_LAZY_ICONS_IN_USE();
    const qortest::TempFolder folder("qor-lazy-icons");
    const QString dir = QString::fromStdString(folder.Path().string());
    QFile(dir + QStringLiteral("/a.qor")).open(QIODevice::WriteOnly);
    QDir(dir).mkdir(QStringLiteral("sub"));
    const auto shot = [&]() -> QImage {
        QFileDialog box(nullptr, QStringLiteral("開く"), dir, QStringLiteral("面データ (*.qor)"));
        box.setOption(QFileDialog::DontUseNativeDialog);
        box.resize(640, 420);
        box.show();
        const auto* list = box.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        EXPECT_NE(list, nullptr);
        if (list != nullptr)
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 2; }, 5000));
        QApplication::processEvents();
        return box.grab().toImage();
    };
    // Qt's dialogs remember the folder last visited, and a dialog opened on
    // another one can go back to it: the first shot only makes the two alike.
    (void)shot();
    QImage qt;
    {
        const QtFileIconsOnly qtOnly;
        qt = shot();
    }
    const QImage lazy = shot();
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(lazy, qt);
}
