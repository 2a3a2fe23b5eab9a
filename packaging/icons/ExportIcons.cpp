// Writes the hicolor icon set of the game into a folder:
//   export-icons OUTDIR APP_ID
// makes OUTDIR/<n>x<n>/apps/APP_ID.png for every size and
// OUTDIR/scalable/apps/APP_ID.svg.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "IconSet.h"

namespace {

// Qt's mkpath also succeeds when the folder is already there, so a second run replaces the earlier
// picture instead of failing.
bool WriteIcon(const QString& folder, const QString& name, const QImage& image) {
    return QDir().mkpath(folder) && image.save(folder + QLatin1Char('/') + name, "PNG");
}

bool WriteSvg(const QString& folder, const QString& name, const QString& svg) {
    if (!QDir().mkpath(folder)) return false;
    QFile file(folder + QLatin1Char('/') + name);
    const QByteArray bytes = svg.toUtf8();
    // The text is encoded first because write counts bytes, not characters; a short count is a
    // failure just like a file that won't open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: export-icons OUTDIR APP_ID\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    for (int size : icons::IconSizes()) {
        // Both %2 marks take the same number, so size 48 gives OUTDIR/48x48/apps. The first
        // failure ends the run, and the sizes already written stay in place.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!WriteIcon(folder, id + QStringLiteral(".png"), icons::IconAt(size))) {
            std::fprintf(stderr, "export-icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    // Drawn from the 32-pixel picture, so one SVG unit is one of its cells.
    if (!WriteSvg(out + QStringLiteral("/scalable/apps"), id + QStringLiteral(".svg"),
                  icons::IconSvg(icons::IconAt(32)))) {
        std::fprintf(stderr, "export-icons: cannot write the SVG\n");
        return 1;
    }
    return 0;
}
