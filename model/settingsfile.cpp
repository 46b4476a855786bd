/*
 * Converts TProgramSettings and TWindowLayout to the sections of an INI store and back;
 * LoadSettings and SaveSettings only add the settings file and the locale's decimal separator.
 * SettingsFromIni reads every key with a fallback and range-checks the values the drawing, the
 * calculation or the window depend on. SettingsToIni writes the same keys in a fixed order, with
 * the report and autosave sections last. Both build the toolbar keys from ToolbarKeyPrefix plus
 * "_pos", "_row" and "_dock" and walk ToolbarId in the same order.
 */
#include "model/settingsfile.h"

#include "model/numformat.h"
#include "model/paths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kArea = u"AREA"_s;
const QString kNode = u"NODE"_s;
const QString kParams = u"PARAMS"_s;
const QString kFont = u"FONT"_s;
const QString kPanels = u"PANELS"_s;
const QString kView = u"VIEW"_s;
const QString kReport = u"REPORT"_s;
const QString kAutosave = u"AUTOSAVE"_s;

// A byte-sized setting; a value that does not fit its field or lies outside
// [min, max], where the drawing or the calculation cannot work with it,
// takes the default instead.
uint8_t readByte(const TIniFile& ini, const QString& section, const QString& key, uint8_t def,
                 int min = 0, int max = 255) {
    // The range check comes before the narrowing cast: a stored 300 with max 255 gives the
    // default, where the cast alone would wrap it to 44.
    const int v = ini.readInteger(section, key, def);
    return v >= min && v <= max ? static_cast<uint8_t>(v) : def;
}

// Colours are stored as the signed 32-bit integer of their packing.
TColorRef readColor(const TIniFile& ini, const QString& section, const QString& key,
                    TColorRef def) {
    // The conversion to the unsigned type is modular, so a stored -1 comes back as 0xFFFFFFFF and
    // every bit of the packing survives the round trip.
    return static_cast<TColorRef>(ini.readInteger(section, key, static_cast<int32_t>(def)));
}

void writeColor(TIniFile& ini, const QString& section, const QString& key, TColorRef c) {
    ini.writeInteger(section, key, static_cast<int32_t>(c));
}

// Work areas outside this range are either empty or too large to allocate.
int32_t readWorkSize(const TIniFile& ini, const QString& key) {
    // The same 2000 as the defaults of WorkWidth and WorkHeight in TProgramSettings.
    constexpr int def = 2000;
    const int v = ini.readInteger(kParams, key, def);
    return v >= 100 && v <= 10000 ? v : def;
}

// A text typed by the user as one "key=value" line: a line break or another
// control character would end the line or hide the rest from INI readers.
QString oneLine(QString text) {
    // Replacing in place keeps the text's length; a carriage return, line feed or tab each becomes
    // one space.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

} // namespace

void SettingsFromIni(const TIniFile& ini, TProgramSettings& st, TWindowLayout& layout, QChar sep) {
    // With min 1 a stored width of 0 falls back to 6.
    st.AreaWidth = readByte(ini, kArea, u"width"_s, 6, 1);
    // Colours and the font fall back to the values already in `st`, so whatever the caller put
    // there acts as their default.
    st.AreaColor = readColor(ini, kArea, u"Color"_s, st.AreaColor);
    st.NodeSize = readByte(ini, kNode, u"width"_s, 7, 1);
    st.NodeColor = readColor(ini, kNode, u"Color"_s, st.NodeColor);
    st.LabelOffset = readByte(ini, kNode, u"LNum"_s, 2);
    st.ArrowLength = readByte(ini, kArea, u"dl_str"_s, 13);
    // The angle is stored as text written with the locale's separator; when ParseReal gives no
    // value, 0.24 is used.
    const std::optional<double> angle = ParseReal(ini.readString(kArea, u"angle_str"_s, {}), sep);
    st.ArrowAngle = angle ? *angle : 0.24;
    st.ShowArrows = ini.readBool(kParams, u"str_v"_s, false);
    st.DifferentArrivalTimes = ini.readBool(kParams, u"raz_vr"_s, false);
    st.AccumulationTime = ini.readBool(kParams, u"vr_sk"_s, false);
    st.FullReport = ini.readBool(kParams, u"Full_Report"_s, true);
    // Precision must lie in 1..9: a stored 0 or 12 gives 3.
    st.Precision = readByte(ini, kParams, u"precision"_s, 3, 1, 9);
    st.LabelFont.Name = ini.readString(kFont, u"name"_s, st.LabelFont.Name);
    // Any height a font can have; beyond that the stored value is damaged.
    const int height = ini.readInteger(kFont, u"height"_s, st.LabelFont.Height);
    // A height outside the range leaves the height already in `st` unchanged.
    if (height >= -1000 && height <= 1000) st.LabelFont.Height = height;
    st.LabelFont.Color = readColor(ini, kFont, u"color"_s, st.LabelFont.Color);
    st.ShowQuestionMarks = ini.readBool(kParams, u"QuestionMark"_s, true);
    // "WSpaceG" holds the width and "WSpaceV" the height.
    st.WorkWidth = readWorkSize(ini, u"WSpaceG"_s);
    st.WorkHeight = readWorkSize(ini, u"WSpaceV"_s);
    st.ShowPeopleCount = ini.readBool(kParams, u"ShowNumPeople"_s, false);

    // The toolbar fallbacks come from DefaultWindowLayout, not from `layout`, so the toolbar
    // values the caller passed in have no effect; the positions, rows and docks read are not
    // range-checked.
    const TWindowLayout defaults = DefaultWindowLayout();
    for (int i = 0; i < ToolbarCount; ++i) {
        const QString prefix = ToolbarKeyPrefix(static_cast<ToolbarId>(i));
        const TToolbarPlace& def = defaults.Toolbars[static_cast<size_t>(i)];
        TToolbarPlace& place = layout.Toolbars[static_cast<size_t>(i)];
        place.Pos = ini.readInteger(kPanels, prefix + u"_pos"_s, def.Pos);
        place.Row = ini.readInteger(kPanels, prefix + u"_row"_s, def.Row);
        place.Dock = ini.readString(kPanels, prefix + u"_dock"_s, def.Dock);
    }
    // The window's position and size fall back to the caller's `layout` and are taken as stored,
    // without a range check.
    layout.Left = ini.readInteger(kView, u"FLeft"_s, layout.Left);
    layout.Top = ini.readInteger(kView, u"FTop"_s, layout.Top);
    layout.Width = ini.readInteger(kView, u"FWidth"_s, layout.Width);
    layout.Height = ini.readInteger(kView, u"FHeight"_s, layout.Height);
    layout.Maximized = ini.readBool(kView, u"Maximized"_s, false);
    const int zoom = ini.readInteger(kView, u"zoom"_s, 100);
    // Zoom must lie in 10..800 percent: a stored 5 or 1000 gives 100.
    layout.Zoom = zoom >= 10 && zoom <= 800 ? zoom : 100;

    // A missing report key gives false or an empty string.
    st.DocumentReport = ini.readBool(kReport, u"document"_s, false);
    st.ReportObject = ini.readString(kReport, u"object"_s, {});
    st.ReportObjectPlan = ini.readString(kReport, u"object_plan"_s, {});
    st.ReportAuthor = ini.readString(kReport, u"author"_s, {});

    const int minutes = ini.readInteger(kAutosave, u"minutes"_s, 5);
    // 0 is accepted and turns autosave off; a stored 1441 or -3 gives 5.
    st.AutosaveMinutes = minutes >= 0 && minutes <= MaxAutosaveMinutes ? minutes : 5;
}

TIniFile SettingsToIni(const TProgramSettings& st, const TWindowLayout& layout, QChar sep) {
    // The store starts empty, so it holds exactly the keys written below, in this order.
    TIniFile ini;
    ini.writeInteger(kArea, u"width"_s, st.AreaWidth);
    writeColor(ini, kArea, u"Color"_s, st.AreaColor);
    ini.writeInteger(kNode, u"width"_s, st.NodeSize);
    writeColor(ini, kNode, u"Color"_s, st.NodeColor);
    ini.writeInteger(kNode, u"LNum"_s, st.LabelOffset);
    ini.writeInteger(kArea, u"dl_str"_s, st.ArrowLength);
    // Written with the same separator that SettingsFromIni hands to ParseReal, so the angle reads
    // back on the same machine.
    ini.writeString(kArea, u"angle_str"_s, FormatGeneral(st.ArrowAngle, sep));
    ini.writeBool(kParams, u"str_v"_s, st.ShowArrows);
    ini.writeBool(kParams, u"raz_vr"_s, st.DifferentArrivalTimes);
    ini.writeBool(kParams, u"vr_sk"_s, st.AccumulationTime);
    ini.writeBool(kParams, u"Full_Report"_s, st.FullReport);
    ini.writeInteger(kParams, u"precision"_s, st.Precision);
    ini.writeString(kFont, u"name"_s, st.LabelFont.Name);
    ini.writeInteger(kFont, u"height"_s, st.LabelFont.Height);
    writeColor(ini, kFont, u"color"_s, st.LabelFont.Color);
    ini.writeBool(kParams, u"QuestionMark"_s, st.ShowQuestionMarks);
    ini.writeInteger(kParams, u"WSpaceG"_s, st.WorkWidth);
    ini.writeInteger(kParams, u"WSpaceV"_s, st.WorkHeight);
    ini.writeBool(kParams, u"ShowNumPeople"_s, st.ShowPeopleCount);

    for (int i = 0; i < ToolbarCount; ++i) {
        const QString prefix = ToolbarKeyPrefix(static_cast<ToolbarId>(i));
        const TToolbarPlace& place = layout.Toolbars[static_cast<size_t>(i)];
        ini.writeInteger(kPanels, prefix + u"_pos"_s, place.Pos);
        ini.writeInteger(kPanels, prefix + u"_row"_s, place.Row);
        ini.writeString(kPanels, prefix + u"_dock"_s, place.Dock);
    }
    ini.writeInteger(kView, u"FLeft"_s, layout.Left);
    ini.writeInteger(kView, u"FTop"_s, layout.Top);
    ini.writeInteger(kView, u"FWidth"_s, layout.Width);
    ini.writeInteger(kView, u"FHeight"_s, layout.Height);
    ini.writeBool(kView, u"Maximized"_s, layout.Maximized);
    ini.writeInteger(kView, u"zoom"_s, layout.Zoom);

    // After every key of the original file, in a section of their own.
    ini.writeBool(kReport, u"document"_s, st.DocumentReport);
    // The report texts are the only values here a user types freely, so each goes through oneLine
    // to stay a single "key=value" line.
    ini.writeString(kReport, u"object"_s, oneLine(st.ReportObject));
    ini.writeString(kReport, u"object_plan"_s, oneLine(st.ReportObjectPlan));
    ini.writeString(kReport, u"author"_s, oneLine(st.ReportAuthor));
    ini.writeInteger(kAutosave, u"minutes"_s, st.AutosaveMinutes);
    return ini;
}

void LoadSettings(TProgramSettings& settings, TWindowLayout& layout) {
    // Reading and writing both use LocaleDecimalSeparator(), which keeps "angle_str" readable
    // between runs on one machine.
    SettingsFromIni(TIniFile::fromFile(SettingsFilePath()), settings, layout,
                    LocaleDecimalSeparator());
}

bool SaveSettings(const TProgramSettings& settings, const TWindowLayout& layout) {
    // The result is saveToFile's, so false means nothing reached the file.
    return SettingsToIni(settings, layout, LocaleDecimalSeparator()).saveToFile(SettingsFilePath());
}
