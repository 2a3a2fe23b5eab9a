#include "platform/LazyIcons.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QVersionNumber>
#include <QtPlugin>
#include <algorithm>
#include <optional>
#include <vector>

namespace qor::platform {
namespace {

// Per thread: the file dialog's model also makes icons in its own thread.
thread_local bool qtFileIconsOnly = false;

struct IconFile {
    QString name;   // absolute, or a resource path, as Qt keeps it
    QSize size;
    QIcon::Mode mode;
    QIcon::State state;
};

bool SameGroup(const IconFile& a, const IconFile& b) { return a.mode == b.mode && a.state == b.state; }

class LazyFileIconEngine final : public QIconEngine {
public:
    LazyFileIconEngine() = default;

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (fileName.isEmpty()) return;
        given_ = true;
        if (whole_) {
            const QtFileIconsOnly qt;   // the files loaded here go to Qt's engine
            whole_->addFile(fileName, size, mode, state);
            return;
        }
        const QString name = fileName.startsWith(QLatin1Char(':')) ? fileName : QFileInfo(fileName).absoluteFilePath();
        // Qt's engine reads the header first and keeps nothing of a file it
        // cannot read.  Given no size, it keeps each picture of the file at
        // its own size: a PNG file holds one, whose size is in its header.
        // Given a size the picture does not have, it keeps the file under
        // that size until it first reads it, and under the picture's size
        // after: its answers then depend on what was asked before, so such
        // an icon, and files of other kinds, it reads whole from the start.
        QImageReader reader(name);
        const QByteArray format = reader.format();
        if (format.isEmpty()) return;
        const QSize picture = reader.size();
        files_.push_back(IconFile{name, size.isValid() ? size : picture, mode, state});
        if (format != "png" || !picture.isValid() || (size.isValid() && size != picture)) LoadWhole();
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        given_ = true;
        LoadWhole();
        whole_->addPixmap(pixmap, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QIcon& icon = For(size, 1.0);
        if (!(qApp->devicePixelRatio() > 1.0)) return icon.actualSize(size, mode, state);
        return icon.pixmap(size, 1.0, mode, state).size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return For(size, 1.0).pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (!(scale > 1.0)) return pixmap(size, mode, state);
        return For(size, scale).pixmap(size / scale, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        if (whole_) return whole_->availableSizes(mode, state);
        QList<QSize> sizes;
        for (const IconFile& file : files_)
            if (file.mode == mode && file.state == state && !file.size.isEmpty()) sizes.push_back(file.size);
        return sizes;
    }

    // Null until given a file or a picture: Qt 6.8 hands a plugin's new
    // engine the first file only if it is null, as it would be had the
    // plugin read nothing.  Once given one it is not null, even if it kept
    // nothing of it, as Qt's engine before 6.8 answers.
    bool isNull() override { return !given_; }

    void virtual_hook(int id, void* data) override {
        switch (id) {
        case IsNullHook: *static_cast<bool*>(data) = isNull(); break;
        case ScaledPixmapHook: {
            auto& argument = *static_cast<ScaledPixmapArgument*>(data);
            argument.pixmap = scaledPixmap(argument.size, argument.mode, argument.state, argument.scale);
            break;
        }
        default: QIconEngine::virtual_hook(id, data);
        }
    }

    QString key() const override { return QStringLiteral("qor-lazy-file"); }
    QIconEngine* clone() const override { return new LazyFileIconEngine(*this); }

private:
    LazyFileIconEngine(const LazyFileIconEngine& other) = default;

    // The files Qt's engine could answer a request for this size from, at
    // scale 1.  In each group it takes the smallest picture at least as
    // large as the request (by area), else the largest; of equal areas, the
    // last added.  Kept here: every file of the chosen area in each group,
    // in the order added, so that the engine, given only these, takes the
    // same one in every group and falls back on the same groups.
    std::vector<bool> FilesAnswering(const QSize& size) const {
        const auto area = [](const QSize& s) { return s.width() * s.height(); };
        const int wanted = area(size);
        std::vector<bool> kept(files_.size(), false);
        for (std::size_t g = 0; g < files_.size(); ++g) {
            std::optional<int> best;
            for (const IconFile& f : files_) {
                if (!SameGroup(f, files_[g])) continue;
                const int a = area(f.size);
                if (!best || (a >= wanted ? (*best < wanted || a < *best) : (*best < wanted && a > *best))) best = a;
            }
            for (std::size_t i = 0; i < files_.size(); ++i)
                if (SameGroup(files_[i], files_[g]) && area(files_[i].size) == *best) kept[i] = true;
        }
        return kept;
    }

    // Qt's engine with the files that answer a request for this many
    // device pixels at this scale.
    QIcon& For(const QSize& size, qreal scale) {
        if (whole_ || scale != 1.0) return LoadWhole();
        const std::vector<bool> kept = FilesAnswering(size);
        for (auto& [files, icon] : loaded_)
            if (files == kept) return icon;
        const QtFileIconsOnly qt;   // the files loaded here go to Qt's engine
        QIcon icon;
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (kept[i]) icon.addFile(files_[i].name, files_[i].size, files_[i].mode, files_[i].state);
        loaded_.emplace_back(kept, icon);
        return loaded_.back().second;
    }

    QIcon& LoadWhole() {
        if (!whole_) {
            const QtFileIconsOnly qt;   // the files loaded here go to Qt's engine
            whole_.emplace();
            for (const IconFile& file : files_) whole_->addFile(file.name, file.size, file.mode, file.state);
            loaded_.clear();
        }
        return *whole_;
    }

    std::vector<IconFile> files_;
    std::vector<std::pair<std::vector<bool>, QIcon>> loaded_;   // by the files they hold
    std::optional<QIcon> whole_;   // once loaded, Qt's engine does all
    bool given_ = false;           // a file or a picture was added
};

// Before 6.8 Qt decoded every file of an icon when it was added.
bool QtReadsEveryIconFile() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return false;
#else
    return QLibraryInfo::version() < QVersionNumber(6, 8);
#endif
}

}  // namespace

class LazyPngIcons : public QIconEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "LazyIcons.json")

public:
    // The file itself is added by QIcon next.
    QIconEngine* create(const QString& /*fileName*/) override {
        if (qtFileIconsOnly || qApp == nullptr || qApp->devicePixelRatio() > 1.0) return nullptr;
        return new LazyFileIconEngine;
    }
};

}  // namespace qor::platform

// The plugin is part of the program: registered by hand, not looked for on disk.
extern const QStaticPlugin qt_static_plugin_LazyPngIcons();

namespace qor::platform {

namespace {
bool registered = false;
}

void EnableLazyFileIcons() {
    if (registered || !QtReadsEveryIconFile()) return;
    qRegisterStaticPluginFunction(qt_static_plugin_LazyPngIcons());
    registered = true;
}

bool LazyFileIconsInUse() { return registered; }

QIconEngine* NewLazyFileIconEngine() { return new LazyFileIconEngine; }

QtFileIconsOnly::QtFileIconsOnly() : before_(std::exchange(qtFileIconsOnly, true)) {}
QtFileIconsOnly::~QtFileIconsOnly() { qtFileIconsOnly = before_; }

}  // namespace qor::platform

#include "LazyIcons.moc"
