/*
 * Rebuilds the recent-plans submenu on each call, skipping slots marked "none" or naming no
 * existing file.
 */
#include "editor/recentmenu.h"

#include "model/recent.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

void FillRecentMenu(QMenu* menu, const std::function<void(int slot)>& open) {
    menu->clear();
    const QStringList paths = ReadRecentFiles();
    int shown = 0;
    for (int slot = 1; slot <= paths.size() && slot <= RecentSlots; ++slot) {
        const QString& path = paths[slot - 1];
        if (path == u"none"_s || !QFileInfo(path).isFile()) continue;
        // Captions count only the shown items: with slot 2 gone, slot 3 is captioned 2 but still
        // opens slot 3.
        QString caption = QString::number(++shown) + u' ' + path;
        caption.replace(u'&', u"&&"_s); // a path is no mnemonic
        QAction* item = menu->addAction(caption);
        item->setData(slot);
        QObject::connect(item, &QAction::triggered, menu, [open, slot] { open(slot); });
    }
}
