// Icons made from PNG files read only the sizes that are drawn.
//
// Qt's own icon engine decodes every file given to QIcon::addFile at once,
// only to compare its size with the size given.  The style's standard icons
// (the file dialog's buttons, the file list's and the side bar's pictures)
// come in sizes up to 128 pixels, of which a window at scale 1 draws the
// 16-pixel ones: decoding the rest was a quarter of the start-up's own work.
// The engine here keeps the files' names and sizes and hands each request
// at scale 1 to Qt's engine loaded with just the files Qt's would answer it
// from, so every pixel is Qt's; a request at another scale, and an icon whose
// answers could depend on what was asked before, load every file, as Qt
// would have from the start.
//
// EnableLazyFileIcons() registers the engine for ".png" files.  It takes
// part only while the application's device pixel ratio is 1; on a scaled
// screen Qt's engine does the whole work as before.
//
// Qt 6.8 does this itself: its engine reads only a file's header when the
// file is added, and chooses among the files by device pixel ratio too.
// The engine here copies the older engine's choices, so it is registered
// only where both the Qt built against and the Qt running are older.
#pragma once

class QIconEngine;

namespace qor::platform {

void EnableLazyFileIcons();

// Whether icons made from PNG files use the engine here in this process.
bool LazyFileIconsInUse();

// The engine as the plugin makes it, for a QIcon to own: with no file yet
// it is null, as every Qt expects of a plugin's new engine.
QIconEngine* NewLazyFileIconEngine();

// While alive, icons made from files in this thread use Qt's own engine:
// the lazy engine's own loads, and tests that compare the two.
class QtFileIconsOnly {
public:
    QtFileIconsOnly();
    ~QtFileIconsOnly();
    QtFileIconsOnly(const QtFileIconsOnly&) = delete;
    QtFileIconsOnly& operator=(const QtFileIconsOnly&) = delete;

private:
    bool before_;
};

}  // namespace qor::platform
