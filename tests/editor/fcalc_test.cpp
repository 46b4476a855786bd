// The calculation dialog: options, check messages, the run and the report.
#include "tests/editor/editortestutil.h"

#include "editor/fcalc.h"
#include "model/cp1251.h"
#include "model/numformat.h"
#include "model/paths.h"
#include "tests/common/testutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Answer = Prompts::Answer;

namespace {

// An entry of 20 people and an exit joined by a 10 m corridor 2 m wide.
void makeCorrectScheme(TPipeLine& s) {
    ResetScheme(s);
    s.SnapToGrid = false;
    s.MouseX = 100;
    s.MouseY = 100;
    AddNode(s, KindEntry);
    s.Nodes[1].People = 20;
    s.MouseX = 300;
    AddNode(s, KindExit);
    AddArea(s, 1, 2, 10, 2, PathHorizontal);
}

QColor textColor(const TFcalc& dialog) {
    return dialog.ProcCalc->palette().color(QPalette::Text);
}

struct CalcDialogTest : ::testing::Test {
    TPipeLine scheme;
    ScriptedPrompts prompts;
    RecordingShell shell;
    TFcalc dialog{scheme, prompts, shell};

    void SetUp() override {
        QFile::remove(ReportFilePath());
        QDir(ReportFilePath()).removeRecursively();
    }
};

} // namespace

TEST_F(CalcDialogTest, EmptySchemeShowsTheMessageInRedAndBlocksTheRun) {
    ResetScheme(scheme);
    scheme.Settings.Precision = 4;
    scheme.Settings.AccumulationTime = true;
    scheme.Settings.FullReport = false;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.ProcCalc->toPlainText().isEmpty(); }, 5000));
    EXPECT_EQ(dialog.ProcCalc->toPlainText(), u"Ошибка: Не найдено ни одного участка;"_s);
    EXPECT_EQ(textColor(dialog), QColor(255, 0, 0));
    EXPECT_FALSE(dialog.btnCalc->isEnabled());
    EXPECT_EQ(dialog.SpinEdit1->value(), 4);
    EXPECT_TRUE(dialog.CBVrSk->isChecked());
    EXPECT_FALSE(dialog.CBFullReport->isChecked());
    EXPECT_FALSE(dialog.CheckBox2->isChecked());

    // The controls are the settings.
    dialog.SpinEdit1->setValue(6);
    dialog.CheckBox2->setChecked(true);
    dialog.CBFullReport->setChecked(true);
    EXPECT_EQ(scheme.Settings.Precision, 6);
    EXPECT_TRUE(scheme.Settings.DifferentArrivalTimes);
    EXPECT_TRUE(scheme.Settings.FullReport);
    dialog.hide();
}

TEST_F(CalcDialogTest, CorrectSchemeRunsAndOpensTheReport) {
    makeCorrectScheme(scheme);
    dialog.FormActivate();
    EXPECT_EQ(dialog.ProcCalc->toPlainText(),
              u"В процессе проверки введенных данных ошибок не обнаружено."_s);
    EXPECT_EQ(textColor(dialog), QColor(0, 128, 0));
    ASSERT_TRUE(dialog.btnCalc->isEnabled());

    // No: the result is shown, nothing is written.
    prompts.answers = {Answer::No};
    dialog.btnCalcClick();
    ASSERT_EQ(prompts.questions.size(), 1u);
    const ScriptedPrompts::Question& q = prompts.questions[0];
    EXPECT_EQ(q.caption, u"Результаты расчета"_s);
    EXPECT_TRUE(q.text.startsWith(u"Итак, общее расчетное время эвакуации = "_s))
        << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith(u" мин.\r\nНажмите \"Да\" чтобы открыть отчет."_s));
    EXPECT_EQ(q.icon, Prompts::Icon::None);
    EXPECT_EQ(q.buttons, Prompts::Buttons::YesNo);
    EXPECT_FALSE(QFile::exists(ReportFilePath()));
    EXPECT_TRUE(shell.opened.empty());

    // Yes, for the summary and the full report: written to the private folder and opened;
    // the second run replaces the report of the first.
    for (const bool full : {false, true}) {
        scheme.Settings.FullReport = full;
        prompts.answers = {Answer::Yes};
        dialog.btnCalcClick();
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(shell.opened.size(), full ? 2u : 1u);
        EXPECT_EQ(shell.opened.back(), ReportFilePath());
        const QByteArray report = ReadFileBytes(ReportFilePath());
        EXPECT_TRUE(report.startsWith("{\\rtf1"));
        EXPECT_EQ(report.contains(EncodeCp1251(u"Сводная таблица по потокам"_s)), !full);
        EXPECT_TRUE(prompts.messages.empty());
    }
    EXPECT_EQ(QFile::permissions(QFileInfo(ReportFilePath()).path()) &
                  (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

TEST_F(CalcDialogTest, PrecisionChosenInTheDialogRoundsTheRun) {
    makeCorrectScheme(scheme);
    scheme.Areas[1].Length = 13; // D 0.0769, v 89.24, t 0.1457
    dialog.FormActivate();
    dialog.SpinEdit1->setValue(4);
    prompts.answers = {Answer::No};
    dialog.btnCalcClick();
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(prompts.questions[0].text.startsWith(
        u"Итак, общее расчетное время эвакуации = "_s +
        FormatGeneral(0.1457, LocaleDecimalSeparator()) + u" мин."_s))
        << prompts.questions[0].text.toStdString();
    EXPECT_EQ(scheme.Settings.Precision, 4);
}

// A run whose numbers overflow (here past the check, which refuses such a
// width) shows the reason in the log and offers no report.
TEST_F(CalcDialogTest, ResultThatIsNotFiniteIsShownAsAFault) {
    makeCorrectScheme(scheme);
    scheme.Areas[1].Width = 2.51e-310;
    dialog.show();
    dialog.btnCalcClick();
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ProcCalc->toPlainText(),
              u"Ошибка: Расчет на участке №1-2 дал значение, которое не является конечным "
              u"числом; проверьте исходные данные;"_s);
    EXPECT_EQ(textColor(dialog), QColor(255, 0, 0));
    EXPECT_FALSE(dialog.btnCalc->isEnabled());
    EXPECT_FALSE(QFile::exists(ReportFilePath()));
    dialog.hide();
}

TEST_F(CalcDialogTest, ReportThatNoProgramOpensIsNamed) {
    makeCorrectScheme(scheme);
    shell.succeeds = false;
    prompts.answers = {Answer::Yes};
    dialog.btnCalcClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].endsWith(ReportFilePath()))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(ReportFilePath()));
}

TEST_F(CalcDialogTest, UnwritableReportIsReportedAndNotOpened) {
    makeCorrectScheme(scheme);
    // A folder where the report should go: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(ReportFilePath()));
    prompts.answers = {Answer::Yes};
    dialog.btnCalcClick();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(shell.opened.empty());
    QDir(ReportFilePath()).removeRecursively();
}

TEST(CalcDialogWiring, RunCommandShowsTheDialogModally) {
    ForgetSettings();
    StartedWindow w;
    TFcalc dialog(w.scheme(), w.prompts, w.shell, w.window.get());
    w.window->setCalcDialog(&dialog);
    QWidget* shown = nullptr;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (shown) shown->close();
    });
    w.cmd().Run->trigger();
    EXPECT_EQ(shown, &dialog);
    EXPECT_EQ(dialog.ProcCalc->toPlainText(), u"Ошибка: Не найдено ни одного участка;"_s);
}
