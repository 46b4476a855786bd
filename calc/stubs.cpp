// Placeholders for operations that are not built yet, so that every target links.
#include "calc/graphcheck.h"
#include "calc/run.h"

QString CheckScheme(const TPipeLine&) { return QStringLiteral("Ошибка: Не найдено ни одного участка;\r\n"); }
QString Calculate(TPipeLine&, QChar) { return {}; }
