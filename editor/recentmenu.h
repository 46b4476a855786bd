#pragma once
// The "Открытые" submenu: the recent plan files that still exist.

#include <functional>

class QMenu;

// Refills `menu` from the recent-files list: one item per slot whose path
// names an existing file, captioned with its running number and the path,
// its slot number (1..10) as data. Choosing an item calls `open` with the slot.
void FillRecentMenu(QMenu* menu, const std::function<void(int slot)>& open);
