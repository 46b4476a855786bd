// "Параметры" driven in the main window with scripted colour and font dialogs.
#include "tests/editor/editortestutil.h"

#include "editor/autosaver.h"
#include "editor/canvas.h"
#include "editor/paramsdialog.h"
#include "model/edits.h"
#include "model/inifile.h"
#include "model/paths.h"
#include "model/settingsfile.h"
#include "model/undo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The text each click on the reset-numbers box is expected to show.
QString resetWarning() {
    return u"Внимание, все номера узлов, введенные вручную, будут заменены номерами по "
           u"умолчанию."_s;
}

class ParamsTest : public FreshSettingsTest {
protected:
    // Members are initialised in declaration order. s, st and dialog all hang off w, so w must
    // stay declared first.
    StartedWindow w;
    TPipeLine& s = w.scheme();
    TProgramSettings& st = s.Settings;
    TFParams& dialog = *w.window->paramsDialog();

    // trigger() returns while the dialog is still shown as the active modal widget, so the test
    // can drive its fields before closing it.
    void open() {
        w.cmd().Params->trigger();
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    }
    // Accept must both hide the dialog and leave no modal widget, or the next open() check would
    // fail.
    void accept() {
        dialog.btnAccept->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

TEST_F(ParamsTest, FieldsShowTheSettingsAndAcceptStoresThem) {
    // The angle is stored as a fraction and shown in whole hundredths: 0.24 appears as 24. Work
    // width 2000 and the green area colour come from fresh settings.
    st.ArrowAngle = 0.24;
    st.AreaWidth = 9;
    st.LabelOffset = 2;
    st.ShowArrows = true;
    st.ShowPeopleCount = true;
    open();
    EXPECT_EQ(dialog.windowTitle(), u"Параметры"_s);
    EXPECT_EQ(dialog.SEArrowAngle->value(), 24);
    EXPECT_EQ(dialog.SEAreaWidth->value(), 9);
    EXPECT_EQ(dialog.SELabelOffset->value(), 2);
    EXPECT_EQ(dialog.SEWorkWidth->value(), 2000);
    EXPECT_TRUE(dialog.CBPeopleCount->isChecked());
    EXPECT_EQ(dialog.AreaColor->color(), QColor(0, 128, 0));
    // Unchanged, the angle goes back as it came.
    accept();
    EXPECT_EQ(st.ArrowAngle, 0.24);
    EXPECT_EQ(st.AreaWidth, 9);

    // Each row holds a pointer to one spin box member and its expected bounds, for example
    // SEAutosave from 0 to MaxAutosaveMinutes.
    const struct {
        QSpinBox* TFParams::*field;
        int min, max;
    } ranges[] = {
        {&TFParams::SEAreaWidth, 1, 15},      {&TFParams::SEArrowLength, 1, 25},
        {&TFParams::SEArrowAngle, 1, 90},     {&TFParams::SENodeSize, 3, 20},
        {&TFParams::SELabelOffset, 0, 20},    {&TFParams::SEWorkWidth, 500, 4000},
        {&TFParams::SEWorkHeight, 500, 4000}, {&TFParams::SEAutosave, 0, MaxAutosaveMinutes},
    };
    for (const auto& r : ranges) {
        EXPECT_EQ((dialog.*r.field)->minimum(), r.min);
        EXPECT_EQ((dialog.*r.field)->maximum(), r.max);
    }

    open();
    dialog.SEAreaWidth->setValue(3);
    dialog.SENodeSize->setValue(11);
    dialog.SELabelOffset->setValue(0);
    dialog.SEArrowLength->setValue(20);
    // 28 in the field is stored back as 0.28, and LoadSettings reads the same value again.
    dialog.SEArrowAngle->setValue(28);
    dialog.CBQuestionMarks->setChecked(false);
    dialog.CBPeopleCount->setChecked(false);
    accept();
    EXPECT_EQ(st.AreaWidth, 3);
    EXPECT_EQ(st.NodeSize, 11);
    EXPECT_EQ(st.LabelOffset, 0);
    EXPECT_EQ(st.ArrowLength, 20);
    EXPECT_EQ(st.ArrowAngle, 0.28);
    EXPECT_FALSE(st.ShowQuestionMarks);
    EXPECT_FALSE(st.ShowPeopleCount);
    EXPECT_TRUE(w.prompts.messages.empty());

    // Written at once, as the next start reads it.
    TProgramSettings read;
    // Fresh structures read from the settings file. Accept has already written it, with no program
    // restart.
    TWindowLayout layout;
    LoadSettings(read, layout);
    EXPECT_EQ(read.AreaWidth, 3);
    EXPECT_EQ(read.ArrowAngle, 0.28);
    EXPECT_FALSE(read.ShowQuestionMarks);
}

TEST_F(ParamsTest, ArrowFieldsFollowTheArrowBoxAndAreStoredWhenDisabled) {
    st.ShowArrows = true;
    open();
    EXPECT_TRUE(dialog.SEArrowLength->isEnabled());
    dialog.SEArrowLength->setValue(21);
    dialog.SEArrowAngle->setValue(40);
    // Unchecking arrows disables both arrow fields, but their values are still stored: 40 goes
    // back as 0.4.
    dialog.CBArrows->click();
    EXPECT_FALSE(dialog.SEArrowLength->isEnabled());
    EXPECT_FALSE(dialog.SEArrowAngle->isEnabled());
    // Another check box does not re-enable the arrow fields.
    dialog.CBQuestionMarks->click();
    EXPECT_FALSE(dialog.SEArrowLength->isEnabled());
    accept();
    EXPECT_FALSE(st.ShowArrows);
    EXPECT_EQ(st.ArrowLength, 21);
    EXPECT_EQ(st.ArrowAngle, 0.4);

    // Opened again, they start disabled.
    open();
    // With ShowArrows stored false, the arrow fields start disabled, and checking the box enables
    // them. Cancel then stores nothing.
    EXPECT_FALSE(dialog.SEArrowAngle->isEnabled());
    dialog.CBArrows->click();
    EXPECT_TRUE(dialog.SEArrowAngle->isEnabled());
    dialog.btnCancel->click();
    EXPECT_FALSE(st.ShowArrows);
}

TEST_F(ParamsTest, WorkAreaResizesTheCanvas) {
    open();
    dialog.SEWorkWidth->setValue(4000);
    dialog.SEWorkHeight->setValue(500);
    accept();
    EXPECT_EQ(st.WorkWidth, 4000);
    EXPECT_EQ(st.WorkHeight, 500);
    TScrollBox* box = w.window->scrollBox();
    EXPECT_EQ(box->canvas()->width(), 4000);
    // Never smaller than what the window shows.
    EXPECT_EQ(box->canvas()->height(), std::max(500, box->viewport()->height()));
    // The canvas takes the full 4000 width, so horizontal scrolling spans the width minus the
    // viewport. Its height is at least the viewport's: a 600-pixel viewport would give 600, not
    // 500.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 4000 - box->viewport()->width());
    // The work area goes to the PARAMS section: WSpaceG holds the width and WSpaceV the height.
    const TIniFile ini = TIniFile::fromFile(SettingsFilePath());
    EXPECT_EQ(ini.readInteger(u"PARAMS"_s, u"WSpaceG"_s, 0), 4000);
    EXPECT_EQ(ini.readInteger(u"PARAMS"_s, u"WSpaceV"_s, 0), 500);
}

TEST_F(ParamsTest, ColoursAndFontAreTakenOnlyByAccept) {
    open();
    // Each click on a swatch or the font button takes the next scripted answer. colorsOffered and
    // fontsOffered record what the dialog started from.
    w.prompts.colors = {QColor(200, 10, 20)};
    dialog.AreaColor->click();
    EXPECT_EQ(w.prompts.colorsOffered.back(), QColor(0, 128, 0));
    EXPECT_EQ(dialog.AreaColor->color(), QColor(200, 10, 20));
    w.prompts.fonts = {QFont(u"DejaVu Serif"_s, 15)};
    dialog.btnFont->click();
    // Offered as the installed face that stands in for "arial".
    EXPECT_EQ(w.prompts.fontsOffered.back().family(), QFontInfo(QFont(u"arial"_s)).family());
    // 12 pixels at 4/3 pixels per point gives 9 points.
    EXPECT_EQ(w.prompts.fontsOffered.back().pointSizeF(), 9.0); // 12 pixels
    dialog.btnCancel->click();
    EXPECT_EQ(st.AreaColor, RgbColor(0, 128, 0));
    EXPECT_EQ(st.LabelFont.Name, u"arial"_s);

    // The next opening shows the old colour again; a cancelled dialog keeps it.
    open();
    // The earlier Cancel stored nothing, so the swatch shows the stored green again.
    EXPECT_EQ(dialog.AreaColor->color(), QColor(0, 128, 0));
    // The entries are taken in click order: nullopt cancels the area colour dialog, and (1,2,3)
    // goes to the node colour.
    w.prompts.colors = {std::nullopt, QColor(1, 2, 3)};
    dialog.AreaColor->click();
    EXPECT_EQ(dialog.AreaColor->color(), QColor(0, 128, 0));
    dialog.NodeColor->click();
    w.prompts.fonts = {QFont(u"DejaVu Serif"_s, 15)};
    dialog.btnFont->click();
    accept();
    EXPECT_EQ(st.AreaColor, RgbColor(0, 128, 0));
    EXPECT_EQ(st.NodeColor, RgbColor(1, 2, 3));
    EXPECT_EQ(st.LabelFont.Name, u"DejaVu Serif"_s);
    // The height is stored in pixels: 15 points × 4/3 = 20. The label colour stays black, because
    // the font choice carries no colour.
    EXPECT_EQ(st.LabelFont.Height, 20); // 15 points
    EXPECT_EQ(st.LabelFont.Color, RgbColor(0, 0, 0));

    // The same face at another size keeps the stored name.
    st.LabelFont.Name = u"arial"_s;
    // The name is set back to "arial" by hand, since the previous accept stored DejaVu Serif.
    open();
    // The installed family that "arial" resolves to, at 12 points, is the same face at another
    // size. The stored name stays "arial", and the height becomes 12 × 4/3 = 16.
    QFont bigger(QFontInfo(QFont(u"arial"_s)).family());
    bigger.setPointSize(12);
    w.prompts.fonts = {bigger};
    dialog.btnFont->click();
    accept();
    EXPECT_EQ(st.LabelFont.Name, u"arial"_s);
    EXPECT_EQ(st.LabelFont.Height, 16);
}

// The toolkit's font dialog has no colour; the swatch beside it sets the
// label colour, kept through a font choice and stored only by "Принять".
TEST_F(ParamsTest, LabelColourFollowsItsSwatch) {
    // The label swatch starts from the stored label colour, black with fresh settings.
    open();
    EXPECT_EQ(dialog.FontColor->color(), QColor(0, 0, 0));
    w.prompts.colors = {QColor(10, 20, 200)};
    dialog.FontColor->click();
    EXPECT_EQ(w.prompts.colorsOffered.back(), QColor(0, 0, 0));
    // heldFont is the dialog's pending label font. Its colour comes from the swatch and survives
    // the font choice that follows.
    EXPECT_EQ(dialog.heldFont().Color, RgbColor(10, 20, 200));
    w.prompts.fonts = {QFont(u"DejaVu Serif"_s, 15)};
    dialog.btnFont->click();
    EXPECT_EQ(dialog.heldFont().Color, RgbColor(10, 20, 200));
    dialog.btnCancel->click();
    EXPECT_EQ(st.LabelFont.Color, RgbColor(0, 0, 0));
    // Cancel stores nothing and does not even create the settings file.
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));

    open();
    EXPECT_EQ(dialog.FontColor->color(), QColor(0, 0, 0));
    w.prompts.colors = {QColor(10, 20, 200)};
    dialog.FontColor->click();
    accept();
    EXPECT_EQ(st.LabelFont.Color, RgbColor(10, 20, 200));
    const TIniFile ini = TIniFile::fromFile(SettingsFilePath());
    // RGB(10,20,200) is written with red in the low byte: 200=0xC8, 20=0x14, 10=0x0A gives
    // 0xC8140A.
    EXPECT_EQ(ini.readInteger(u"FONT"_s, u"color"_s, -1), 0xC8140A);

    // A cancelled colour dialog changes nothing, and a stored value the
    // swatch cannot show (a system colour of another platform) goes back as
    // it came unless a colour is chosen.
    st.LabelFont.Color = 0xFF000008;
    open();
    // With the colour dialog cancelled, the swatch keeps the stored value and accept returns it
    // unchanged.
    w.prompts.colors = {std::nullopt};
    dialog.FontColor->click();
    accept();
    EXPECT_EQ(st.LabelFont.Color, 0xFF000008);
}

// The interval is written and the running autosave takes it at once; 0
// turns autosave off.
TEST_F(ParamsTest, AutosaveIntervalIsAppliedAtOnce) {
    Autosaver& autosaver = w.window->autosaver();
    // Fresh settings start the autosaver at 5 minutes. Changing the field and then cancelling
    // leaves both the setting and the running interval at 5.
    EXPECT_EQ(autosaver.interval(), 5min);
    open();
    EXPECT_EQ(dialog.SEAutosave->value(), 5);
    dialog.SEAutosave->setValue(2);
    dialog.btnCancel->click();
    EXPECT_EQ(st.AutosaveMinutes, 5);
    EXPECT_EQ(autosaver.interval(), 5min);

    // Each accepted value, including 0 and the upper bound, goes to the settings, the running
    // autosaver and the AUTOSAVE section of the INI file.
    for (const int minutes : {1, 0, MaxAutosaveMinutes}) {
        open();
        dialog.SEAutosave->setValue(minutes);
        accept();
        EXPECT_EQ(st.AutosaveMinutes, minutes);
        EXPECT_EQ(autosaver.interval(), std::chrono::minutes(minutes));
        const TIniFile ini = TIniFile::fromFile(SettingsFilePath());
        EXPECT_EQ(ini.readInteger(u"AUTOSAVE"_s, u"minutes"_s, -1), minutes);
    }
    st.AutosaveMinutes = 0;
    open();
    // At 0 the field shows the word "выключено" instead of a number.
    EXPECT_EQ(dialog.SEAutosave->text(), u"выключено"_s);
}

TEST_F(ParamsTest, ResettingTheNumbersWarnsAtEveryClickAndIsOneStep) {
    s.SnapToGrid = false;
    const int a = AddNode(s, KindEntry, 100, 100);
    const int b = AddNode(s, KindExit, 200, 100);
    // With a=1 and b=2, the manual numbers become Н10 and Н20.
    for (int n : {a, b}) {
        TNodeParameters p = NodeParameters(s.Nodes[static_cast<size_t>(n)]);
        p.Number = u"Н"_s + QString::number(n * 10);
        SetNodeParameters(s, n, p);
    }
    open();
    // Three clicks turn the box on, off and on, so it ends checked. Each click shows the warning,
    // three messages in all.
    dialog.CBResetNumbers->click();
    dialog.CBResetNumbers->click();
    dialog.CBResetNumbers->click();
    EXPECT_EQ(w.prompts.messages, std::vector<QString>(3, resetWarning()));
    EXPECT_TRUE(dialog.CBResetNumbers->isChecked());
    SetModified(s, false);
    // Counted after the warnings, so the reset on accept can be shown to add exactly one undo
    // step.
    const int steps = UndoDepth(s);
    accept();
    EXPECT_EQ(NodeLabel(s, a), u"1"_s);
    EXPECT_EQ(NodeLabel(s, b), u"2"_s);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(UndoDepth(s), steps + 1);
    // One undo brings back both manual numbers together.
    PressUndoKey(*w.window);
    EXPECT_EQ(NodeLabel(s, a), u"Н10"_s);
    EXPECT_EQ(NodeLabel(s, b), u"Н20"_s);

    // The box stays set; accepting again resets again.
    open();
    // The box keeps its checked state between openings. Accepting resets the numbers again without
    // another warning, so the count stays at 3.
    EXPECT_TRUE(dialog.CBResetNumbers->isChecked());
    accept();
    EXPECT_EQ(NodeLabel(s, a), u"1"_s);
    EXPECT_EQ(w.prompts.messages.size(), 3u);
}

TEST_F(ParamsTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheValuesStay) {
    // A folder where the file should be: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    // A directory now sits at the settings file path, so writing the file fails.
    open();
    dialog.SEAreaWidth->setValue(12);
    dialog.SEWorkWidth->setValue(3000);
    accept();
    // The failure is reported once, but the new values still apply in memory and to the canvas.
    EXPECT_EQ(w.prompts.messages, std::vector<QString>{ConfigWriteErrorMessage()});
    EXPECT_EQ(st.AreaWidth, 12);
    EXPECT_EQ(w.window->scrollBox()->canvas()->width(), 3000);
    // rmdir succeeds only on an empty directory, which shows that nothing was written inside it.
    EXPECT_TRUE(QDir().rmdir(SettingsFilePath()));
}

} // namespace
