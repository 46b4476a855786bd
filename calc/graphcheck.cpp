// Placeholder until the graph check is built.
#include "calc/graphcheck.h"

QString CheckScheme(const TPipeLine&) { return QStringLiteral("Ошибка: Не найдено ни одного участка;\r\n"); }
