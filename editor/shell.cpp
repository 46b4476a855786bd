#include "editor/shell.h"

#include <QDesktopServices>
#include <QUrl>

bool SystemShell::openDocument(const QString& path) {
    // A local file URL: the path is never handed to a shell command line.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
