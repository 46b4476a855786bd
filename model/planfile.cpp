#include "model/planfile.h"

#include "model/filetransaction.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString PictureFilePath(const QString& planPath, int floor) {
    return planPath.left(planPath.size() - 3) + u"im"_s + QString::number(floor);
}

QString PlanSaveErrorMessage() {
    return u"Ошибка сохранения проекта!\r\nВозможно у вас отсутствуют права записи на жесткий диск"_s;
}

void RecoverInterruptedSave(const QString& planPath) {
    const QString dir = QFileInfo(planPath).absolutePath() + u'/';
    FileTransaction::recover(planPath, [&](const QString& name) {
        if (name == QFileInfo(planPath).fileName()) return true;
        for (int n = 1; n <= MaxFloors; ++n)
            if (dir + name == QFileInfo(PictureFilePath(planPath, n)).absoluteFilePath())
                return true;
        return false;
    });
}
