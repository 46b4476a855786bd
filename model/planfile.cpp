// Placeholder until the plan file is built.
#include "model/planfile.h"

bool ReadPlanFile(TPipeLine&, const QString&, QChar, QString& error) {
    error = QStringLiteral("not built yet");
    return false;
}
bool WritePlanFile(TPipeLine&, const QString&, QChar, QString& error) {
    error = PlanSaveErrorMessage();
    return false;
}
QString PictureFilePath(const QString& planPath, int floor) {
    return planPath.left(planPath.size() - 3) + QStringLiteral("im") + QString::number(floor);
}
QString PlanSaveErrorMessage() {
    return QStringLiteral("Ошибка сохранения проекта!\r\nВозможно у вас отсутствуют права записи на жесткий диск");
}
