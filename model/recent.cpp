// Placeholder until the recent-files list is built.
#include "model/recent.h"

QStringList ReadRecentFiles() { return QStringList(RecentSlots, QStringLiteral("none")); }
bool AddRecentFile(TPipeLine&, const QString&) { return false; }
bool PushRecentFile(TPipeLine&, const QString&) { return false; }
