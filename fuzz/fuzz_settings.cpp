// settings.ini from outside: read into the settings, written and read again
// to the same values.
#include "fuzz/fuzzcommon.h"
#include "model/settingsfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInit();
    return 0;
}

namespace {

bool same(const TProgramSettings& a, const TProgramSettings& b) {
    return a.AreaWidth == b.AreaWidth && a.NodeSize == b.NodeSize &&
           a.LabelOffset == b.LabelOffset && a.ArrowLength == b.ArrowLength &&
           a.AreaColor == b.AreaColor && a.NodeColor == b.NodeColor &&
           a.LabelFont.Height == b.LabelFont.Height && a.LabelFont.Color == b.LabelFont.Color &&
           a.ShowArrows == b.ShowArrows && a.Precision == b.Precision &&
           a.DifferentArrivalTimes == b.DifferentArrivalTimes &&
           a.AccumulationTime == b.AccumulationTime && a.FullReport == b.FullReport &&
           a.ShowQuestionMarks == b.ShowQuestionMarks && a.WorkWidth == b.WorkWidth &&
           a.WorkHeight == b.WorkHeight && a.ShowPeopleCount == b.ShowPeopleCount;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TIniFile ini = TIniFile::fromBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    TProgramSettings first;
    TWindowLayout layout = DefaultWindowLayout();
    SettingsFromIni(ini, first, layout, u',');
    TProgramSettings second;
    TWindowLayout layout2 = DefaultWindowLayout();
    SettingsFromIni(TIniFile::fromBytes(SettingsToIni(first, layout, u',').toBytes()), second,
                    layout2, u',');
    if (!same(first, second)) FuzzFail("settings read back different");
    return 0;
}
