#pragma once
// Display and calculation settings, "settings.ini" and the window layout keys.

#include <QString>

#include <array>
#include <cstdint>

// Colours are packed as 0x00BBGGRR (red in the lowest byte); the drawing adds
// 70 to this integer for emphasis, so the packing is part of the behaviour.
using TColorRef = uint32_t;

constexpr TColorRef RgbColor(int r, int g, int b) {
    return static_cast<TColorRef>(r) | (static_cast<TColorRef>(g) << 8) |
           (static_cast<TColorRef>(b) << 16);
}

struct TLabelFont {
    QString Name = QStringLiteral("arial");
    int Height = 12;
    TColorRef Color = RgbColor(0, 0, 0);
};

struct TProgramSettings {
    uint8_t AreaWidth = 5;
    uint8_t NodeSize = 7;
    uint8_t LabelOffset = 1;
    uint8_t ArrowLength = 13;
    double ArrowAngle = 0.24;
    TColorRef AreaColor = RgbColor(0, 128, 0);
    TColorRef NodeColor = RgbColor(0, 128, 0);
    TLabelFont LabelFont;
    bool ShowArrows = false;
    uint8_t Precision = 3;
    bool DifferentArrivalTimes = false;
    bool AccumulationTime = false;
    bool FullReport = true;
    bool ShowQuestionMarks = true;
    int32_t WorkHeight = 2000;
    int32_t WorkWidth = 2000;
    bool ShowPeopleCount = false;
    // The report to hand in ("Отчет для экспертизы"), written instead of the
    // full or summary report, with the object and the engineer on its title.
    bool DocumentReport = false;
    QString ReportObject;
    QString ReportObjectPlan; // the plan file ReportObject was given for
    QString ReportAuthor;
    // Minutes between autosaves of a changed scheme; 0 turns autosave off.
    int32_t AutosaveMinutes = 5;
};

// The longest autosave interval the settings accept, in minutes (a day).
constexpr int MaxAutosaveMinutes = 1440;

// Placement of one toolbar: position in its dock row, the row, and the
// component name of its dock ("nil" when floating).
struct TToolbarPlace {
    int Pos = 0;
    int Row = 0;
    QString Dock;
};

// Toolbars in the order their keys are stored.
enum ToolbarId { TbMain, TbUndoRendo, TbElements, TbEtag, TbCalculate, TbHelp, ToolbarCount };

// The keys of the "PANELS" and "VIEW" sections: read now, applied and
// captured by the main window.
struct TWindowLayout {
    std::array<TToolbarPlace, ToolbarCount> Toolbars;
    int Left = 0;
    int Top = 0;
    int Width = 881;
    int Height = 567;
    bool Maximized = false;
    // The canvas's zoom in percent ("zoom" of "VIEW", after the window's keys).
    int Zoom = 100;
};

TWindowLayout DefaultWindowLayout();

// Key prefix of a toolbar in "settings.ini" ("main", "undorendo", ...).
QString ToolbarKeyPrefix(ToolbarId id);

// The message shown when "settings.ini" or "reopen.ini" cannot be written.
QString ConfigWriteErrorMessage();
