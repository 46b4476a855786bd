// The calculation dialog: options, check messages, the run and the report.
#include "tests/editor/editortestutil.h"

#include "editor/fcalc.h"
#include "model/cp1251.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/paths.h"
#include "model/undo.h"
#include "tests/common/testutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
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
    AddNode(s, KindEntry, 100, 100);
    s.Nodes[1].People = 20;
    AddNode(s, KindExit, 300, 100);
    AddArea(s, 1, 2, 10, 2, PathHorizontal);
}

// An entry of 15 people below the others, joined to nothing.
void addLoneEntry(TPipeLine& s) {
    AddNode(s, KindEntry, 100, 300);
    s.Nodes.back().People = 15;
}

// Typed as an input method commits it: key clicks know only Latin letters.
void typeText(QLineEdit* edit, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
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
        QDir(ReportFolder()).removeRecursively();
        ASSERT_FALSE(ReportFolder().isEmpty());
    }

    // Names of the files in the report folder, sorted.
    static QStringList reportFiles() {
        return QDir(ReportFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Runs the calculation and answers Yes: the report is written and opened.
    QString runWithReport(bool full) {
        scheme.Settings.FullReport = full;
        prompts.answers = {Answer::Yes};
        dialog.btnCalcClick();
        return dialog.lastReport();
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
    EXPECT_FALSE(dialog.btnSaveReport->isEnabled());
    EXPECT_EQ(dialog.btnSaveReport->text(), u"Сохранить отчет как..."_s);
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

TEST_F(CalcDialogTest, PlanSwitchesAreAnEditOfThePlan) {
    makeCorrectScheme(scheme);
    dialog.FormActivate();
    SetModified(scheme, false);
    const int depth = UndoDepth(scheme);

    // The two switches are saved with the plan: changing one is a step.
    dialog.CBVrSk->setChecked(true);
    EXPECT_TRUE(scheme.Settings.AccumulationTime);
    EXPECT_TRUE(scheme.Modified);
    EXPECT_EQ(UndoDepth(scheme), depth + 1);
    Undo(scheme);
    EXPECT_FALSE(scheme.Settings.AccumulationTime);

    // The program's own options are not.
    SetModified(scheme, false);
    dialog.CBFullReport->setChecked(!dialog.CBFullReport->isChecked());
    dialog.SpinEdit1->setValue(5);
    EXPECT_FALSE(scheme.Modified);
}

TEST_F(CalcDialogTest, EntryWithoutAWayOutBlocksTheRun) {
    // A second entry with people but no area: its people would drop out of
    // the result and the design time would read too short.
    makeCorrectScheme(scheme);
    addLoneEntry(scheme);
    dialog.FormActivate();
    EXPECT_EQ(dialog.ProcCalc->toPlainText(), u"Ошибка: Вход №3 не связан ни с одним выходом;"_s);
    EXPECT_EQ(textColor(dialog), QColor(255, 0, 0));
    EXPECT_FALSE(dialog.btnCalc->isEnabled());
}

TEST_F(CalcDialogTest, EveryRunWithAReportWritesAndOpensAFileOfItsOwn) {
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
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(dialog.lastReport().isEmpty());

    // Yes, for a plan never saved and for a saved one, summary, full, and the
    // summary again at once: each run leaves its own file, named after the
    // plan, the time and the kind, and opens it; earlier ones stay as written.
    const QRegularExpression stamp(u" \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d "_s);
    struct Run {
        QString plan;
        bool full;
        QString name; // pattern of the file name
    } runs[] = {
        {NewFileName(), false, u"^Новый%1сводный\\.rtf$"_s},
        {TempPath(u"school.OVP"_s), true, u"^school%1полный\\.rtf$"_s},
        {TempPath(u"school.OVP"_s), false, u"^school%1сводный\\.rtf$"_s},
        // " (2)" when within the same second as the one before
        {TempPath(u"school.OVP"_s), false, u"^school%1сводный( \\(2\\))?\\.rtf$"_s},
    };
    std::vector<std::pair<QString, QByteArray>> written;
    for (const Run& run : runs) {
        scheme.FileName = run.plan;
        const QString path = runWithReport(run.full);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(prompts.messages.empty());
        ASSERT_EQ(shell.opened.size(), written.size() + 1);
        EXPECT_EQ(shell.opened.back(), path);
        EXPECT_EQ(QFileInfo(path).path(), ReportFolder());
        const QString name = QFileInfo(path).fileName();
        EXPECT_TRUE(QRegularExpression(run.name.arg(stamp.pattern())).match(name).hasMatch())
            << name.toStdString();
        const QByteArray report = ReadFileBytes(path);
        EXPECT_TRUE(report.startsWith("{\\rtf1"));
        EXPECT_EQ(report.contains(EncodeCp1251(u"Сводная таблица по потокам"_s)), !run.full);
        written.emplace_back(path, report);
    }
    EXPECT_EQ(reportFiles().size(), qsizetype(written.size()));
    for (const auto& [path, bytes] : written)
        EXPECT_EQ(ReadFileBytes(path), bytes) << path.toStdString();
    EXPECT_EQ(QFile::permissions(ReportFolder()) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

TEST_F(CalcDialogTest, ReportToHandInWhenChosenWithItsObjectAndEngineer) {
    makeCorrectScheme(scheme);
    scheme.FileName = TempPath(u"school.OVP"_s);
    scheme.Settings.ReportAuthor = u"Петров П. П."_s;
    dialog.FormActivate();
    // Proposed from the plan; the fields wait for the box.
    EXPECT_EQ(dialog.CBDocument->text(), u"Отчет для экспертизы"_s);
    EXPECT_FALSE(dialog.CBDocument->isChecked());
    EXPECT_EQ(dialog.EditObject->text(), u"school"_s);
    EXPECT_EQ(dialog.EditAuthor->text(), u"Петров П. П."_s);
    EXPECT_FALSE(dialog.EditObject->isEnabled());
    EXPECT_FALSE(dialog.EditAuthor->isEnabled());
    EXPECT_TRUE(dialog.CBFullReport->isEnabled());

    dialog.CBDocument->click();
    EXPECT_TRUE(scheme.Settings.DocumentReport);
    EXPECT_FALSE(dialog.CBFullReport->isEnabled());
    ASSERT_TRUE(dialog.EditObject->isEnabled());
    dialog.EditObject->clear();
    typeText(dialog.EditObject, u"Школа {№5}"_s);
    dialog.EditAuthor->clear();
    typeText(dialog.EditAuthor, u"Иванов И. И."_s);
    EXPECT_EQ(scheme.Settings.ReportObject, u"Школа {№5}"_s);
    EXPECT_EQ(scheme.Settings.ReportAuthor, u"Иванов И. И."_s);

    // Written whatever the full-report box says, under its own name, and opened.
    for (bool full : {false, true}) {
        const QString path = runWithReport(full);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(shell.opened.back(), path);
        const QString name = QFileInfo(path).fileName();
        EXPECT_TRUE(QRegularExpression(u"^school \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d "
                                       u"для экспертизы( \\(2\\))?\\.rtf$"_s)
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        const QByteArray doc = ReadFileBytes(path);
        EXPECT_TRUE(doc.contains(EncodeCp1251(u"{\\b Объект:} Школа \\{№5\\}\\par}"_s)));
        EXPECT_TRUE(doc.contains(EncodeCp1251(u"{\\b Исполнитель:} Иванов И. И.\\par}"_s)));
        EXPECT_EQ(doc.count("{\\pict\\pngblip"), 1);
        EXPECT_TRUE(doc.contains(EncodeCp1251(u"Поток №1"_s)));
        EXPECT_TRUE(doc.contains("{\\footer"));
    }
    EXPECT_TRUE(prompts.messages.empty());

    // The object stays with its plan: another plan gets its own name, and a
    // plan never saved none.
    dialog.FormActivate();
    EXPECT_EQ(dialog.EditObject->text(), u"Школа {№5}"_s);
    EXPECT_TRUE(dialog.CBDocument->isChecked());
    EXPECT_FALSE(dialog.CBFullReport->isEnabled());
    scheme.FileName = TempPath(u"больница.OVP"_s);
    dialog.FormActivate();
    EXPECT_EQ(dialog.EditObject->text(), u"больница"_s);
    EXPECT_EQ(scheme.Settings.ReportObject, u"больница"_s);
    scheme.FileName = NewFileName();
    dialog.FormActivate();
    EXPECT_EQ(dialog.EditObject->text(), QString());
    EXPECT_EQ(dialog.EditAuthor->text(), u"Иванов И. И."_s);

    // Off again: the full or summary report as before.
    dialog.CBDocument->click();
    EXPECT_FALSE(scheme.Settings.DocumentReport);
    EXPECT_TRUE(dialog.CBFullReport->isEnabled());
    EXPECT_FALSE(dialog.EditObject->isEnabled());
    EXPECT_TRUE(runWithReport(false).endsWith(u"сводный.rtf"_s));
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
    EXPECT_TRUE(reportFiles().isEmpty());
    EXPECT_TRUE(shell.opened.empty());
    dialog.hide();
}

TEST_F(CalcDialogTest, ReportThatNoProgramOpensIsNamed) {
    makeCorrectScheme(scheme);
    shell.succeeds = false;
    const QString path = runWithReport(false);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].endsWith(path)) << prompts.messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(CalcDialogTest, UnwritableReportFolderIsReportedAndNothingOpened) {
    makeCorrectScheme(scheme);
    // A file where the report folder should be: it cannot be made.
    const QString folder = ReportFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(WriteFileBytes(folder, "not a folder"));
    runWithReport(false);
    QFile::remove(folder);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(folder)) << prompts.messages[0].toStdString();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(dialog.lastReport().isEmpty());
    dialog.FormActivate();
    EXPECT_FALSE(dialog.btnSaveReport->isEnabled());
}

TEST_F(CalcDialogTest, SaveReportAsCopiesTheLastReportWhereChosen) {
    makeCorrectScheme(scheme);
    const QString planDir = TempPath(u"plans"_s);
    ASSERT_TRUE(QDir().mkpath(planDir));
    const QString plan = planDir + u"/school.OVP"_s;
    WriteSmallPlan(plan);
    const QByteArray planBytes = ReadFileBytes(plan);
    scheme.FileName = plan;

    // Nothing to save before a report is written.
    dialog.FormActivate();
    EXPECT_FALSE(dialog.btnSaveReport->isEnabled());
    dialog.btnSaveReportClick();
    EXPECT_TRUE(prompts.proposedPaths.empty());

    const QString report = runWithReport(true);
    dialog.FormActivate();
    ASSERT_TRUE(dialog.btnSaveReport->isEnabled());
    const QByteArray reportBytes = ReadFileBytes(report);

    // Proposed beside the plan under the report's name; the copy is written
    // where chosen, also over an earlier file there.
    const QString copy = planDir + u"/отчет школа.rtf"_s;
    ASSERT_TRUE(WriteFileBytes(copy, "earlier"));
    prompts.saveNames = {copy};
    dialog.btnSaveReport->click();
    ASSERT_EQ(prompts.proposedPaths.size(), 1u);
    EXPECT_EQ(prompts.proposedPaths[0], planDir + u'/' + QFileInfo(report).fileName());
    EXPECT_EQ(prompts.saveSuffixes[0], u"rtf"_s);
    EXPECT_TRUE(prompts.saveFilters[0].contains(u"*.rtf"_s));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(ReadFileBytes(copy), reportBytes);

    // Cancelled: nothing happens.
    prompts.saveNames = {QString()};
    dialog.btnSaveReportClick();
    EXPECT_TRUE(prompts.messages.empty());

    // Refused, each with a message naming the place: a folder that does not
    // exist, and the plan file itself, which stays as it was.
    const QString nowhere = planDir + u"/нет такой папки/отчет.rtf"_s;
    prompts.saveNames = {nowhere, plan};
    dialog.btnSaveReportClick();
    dialog.btnSaveReportClick();
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_TRUE(prompts.messages[0].contains(nowhere)) << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.messages[0].contains(u"не существует"_s));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(prompts.messages[1].contains(plan)) << prompts.messages[1].toStdString();
    EXPECT_TRUE(prompts.messages[1].contains(u"плана"_s));
    EXPECT_EQ(ReadFileBytes(plan), planBytes);
    EXPECT_EQ(QDir(planDir).entryList(QDir::Files).size(), 2); // the plan and the copy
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
