#include "model/planfile.h"

using namespace Qt::Literals::StringLiterals;

QString PictureFilePath(const QString& planPath, int floor) {
    return planPath.left(planPath.size() - 3) + u"im"_s + QString::number(floor);
}

QString PlanSaveErrorMessage() {
    return u"Ошибка сохранения проекта!\r\nВозможно у вас отсутствуют права записи на жесткий диск"_s;
}
