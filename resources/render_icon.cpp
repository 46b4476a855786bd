// Build tool: renders the program's SVG icon as the PNG sizes of the icon
// theme, so that the pictures never drift from the drawing.
//
//   render_icon ICON.svg OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/evakplan.png

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

// Usage errors (too few arguments or a bad size) exit with 64, and an unreadable SVG or a failed
// write exits with 1. Sizes are handled in argument order, so a bad size met later stops the run
// after the earlier sizes are already written.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTDIR SIZE...\n");
        return 64;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "render_icon: bad size %s\n", qPrintable(args[i]));
            return 64;
        }
        // A new QImage holds uninitialised pixels, so the transparent fill keeps any part the
        // drawing leaves unpainted clear.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Renders onto the whole image, so each size is the full drawing scaled.
        svg.render(&p);
        // Painting must be finished before the image is saved.
        p.end();

        const QString dir = QDir(args[2]).filePath(QStringLiteral("%1x%1").arg(size));
        QSaveFile file(QDir(dir).filePath(QStringLiteral("evakplan.png")));
        // Short-circuit order matters: the file opens only after its size folder exists. QSaveFile
        // replaces the target only on commit(), so a failed save leaves any earlier PNG in place.
        if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") ||
            !file.commit()) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
