/*
 * Derives each floor picture's path from the plan path and uses it twice: to tell whether a file
 * on disk is the plan or one of its pictures, and to limit recovery of an interrupted save to
 * those same files. File identity goes through the file system; recovery matches names as strings.
 */
#include "model/planfile.h"

#include "model/filetransaction.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

QString PictureFilePath(const QString& planPath, int floor) {
    return planPath.left(planPath.size() - 3) + u"im"_s + QString::number(floor);
}

namespace {

bool sameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), ec);
    // An error, such as either path missing, counts as not the same file.
    return !ec && same;
}

} // namespace

bool IsPlanOrPictureFile(const QString& path, const QString& planPath) {
    if (planPath.isEmpty() || !QFileInfo::exists(path)) return false;
    if (sameFile(path, planPath)) return true;
    // Every possible floor is checked, since the plan's floor count is not known here.
    for (int floor = 1; floor <= MaxFloors; ++floor)
        if (sameFile(path, PictureFilePath(planPath, floor))) return true;
    return false;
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
