// A plan file from outside: read, checked, calculated, every report built in
// memory, saved and read back. Nothing may crash, and what the program saves
// it must be able to read again.
#include "calc/graphcheck.h"
#include "calc/run.h"
#include "fuzz/fuzzcommon.h"
#include "model/planfile.h"
#include "report/reports.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzFile(QStringLiteral("in.OVP"), data, size);
    TPipeLine s;
    QString error;
    if (!ReadPlanFile(s, path, u'.', error)) return 0;
    if (CheckScheme(s).isEmpty()) {
        QString fault;
        const QString result = Calculate(s, u',', &fault);
        if (result.isEmpty() == fault.isEmpty()) FuzzFail("a result and a fault, or neither");
        if (fault.isEmpty()) {
            if (BuildFullReport(s, u',').isEmpty() || BuildSummaryReport(s, u'.').isEmpty() ||
                BuildDocumentReport(s, u',', {}).isEmpty())
                FuzzFail("empty report");
        }
    }
    const QString copy = QDir(FuzzDir()).filePath(QStringLiteral("copy.OVP"));
    if (!WritePlanFile(s, copy, u'.', error)) return 0; // values the writer refuses
    TPipeLine back;
    if (!ReadPlanFile(back, copy, u'.', error)) FuzzFail("a saved plan does not read back");
    if (NodeCount(back) != NodeCount(s) || AreaCount(back) != AreaCount(s) ||
        back.FloorCount != s.FloorCount || back.ActiveFloor != s.ActiveFloor)
        FuzzFail("a saved plan reads back different");
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& a = s.Nodes[static_cast<size_t>(i)];
        const TNode& b = back.Nodes[static_cast<size_t>(i)];
        if (a.Kind != b.Kind || a.Floor != b.Floor || a.People != b.People || a.X != b.X ||
            a.Y != b.Y || a.Mobility != b.Mobility)
            FuzzFail("a node reads back different");
    }
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& a = s.Areas[static_cast<size_t>(i)];
        const TArea& b = back.Areas[static_cast<size_t>(i)];
        if (a.Node1 != b.Node1 || a.Node2 != b.Node2 || a.Floor != b.Floor ||
            a.PathType != b.PathType)
            FuzzFail("an area reads back different");
    }
    return 0;
}
