// Placeholders for operations that are not built yet, so that every target
// links. Each one moves to its own file when it is built.
#include "model/draw.h"
#include "model/inputcheck.h"
#include "model/planfile.h"
#include "model/recent.h"
#include "model/selection.h"
#include "model/settingsfile.h"

void LoadSettings(TPipeLine&, TWindowLayout&) {}
bool SaveSettings(const TPipeLine&, const TWindowLayout&) { return false; }

// The list has RecentSlots entries, each the text "none".
QStringList ReadRecentFiles() { return QStringList(RecentSlots, QStringLiteral("none")); }
bool AddRecentFile(TPipeLine&, const QString&) { return false; }
bool PushRecentFile(TPipeLine&, const QString&) { return false; }

bool ReadPlanFile(TPipeLine&, const QString&, QChar, QString& error) {
    error = QStringLiteral("not built yet");
    return false;
}
bool WritePlanFile(TPipeLine&, const QString&, QChar, QString& error) {
    error = PlanSaveErrorMessage();
    return false;
}
// Drops the last three characters of the plan path and appends "im" and the floor number:
// "plan.pln" on floor 2 gives "plan.im2".
QString PictureFilePath(const QString& planPath, int floor) {
    return planPath.left(planPath.size() - 3) + QStringLiteral("im") + QString::number(floor);
}
// The two lines are joined by "\r\n", as in ConfigWriteErrorMessage.
QString PlanSaveErrorMessage() {
    return QStringLiteral("Ошибка сохранения проекта!\r\nВозможно у вас отсутствуют права записи на жесткий диск");
}

bool CheckInputData(const TPipeLine&, QString& text) {
    text.clear();
    return false;
}

void DrawScheme(TPipeLine&, QPainter&, QSize, QRect, bool) {}
void DrawAreaLine(const TPipeLine&, QPainter&, int, int, int, int) {}

void ClearSelection(TPipeLine&) {}
void MoveSelection(TPipeLine&) {}
void DeleteSelection(TPipeLine&) {}
void CopySelection(TPipeLine&) {}
void PasteClipboard(TPipeLine&) {}
void ResetAllNumbers(TPipeLine&) {}
bool HasSelection(const TPipeLine&) { return false; }
bool ClipboardHasContent(const TPipeLine&) { return false; }
