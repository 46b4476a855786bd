// reopen.ini from outside: read, then a plan added on top of it.
#include "fuzz/fuzzcommon.h"
#include "model/paths.h"
#include "model/recent.h"
#include "model/safewrite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!WriteFileSafely(RecentFilePath(), bytes)) FuzzFail("cannot write reopen.ini");
    const QStringList before = ReadRecentFiles();
    if (before.size() != RecentSlots) FuzzFail("not ten slots");
    const QString plan = QStringLiteral("/plans/школа.OVP");
    if (!AddRecentFile(plan)) FuzzFail("cannot add a recent file");
    const QStringList after = ReadRecentFiles();
    if (after.size() != RecentSlots || after.front() != plan || after.count(plan) != 1)
        FuzzFail("the added plan is not on top once");
    return 0;
}
