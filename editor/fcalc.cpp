/*
 * Runs the plan's calculation dialog. Each option control writes straight into the settings of the
 * shared scheme. Every activation or show goes through FormActivate, which loads the controls back
 * from those settings with their signals blocked and then runs CheckScheme; the Calc button is
 * enabled only when the check returns no text. btnCalcClick runs Calculate and, after a Yes,
 * writeAndOpenReport writes a new report file and records it together with its plan, which
 * btnSaveReportClick can later copy elsewhere. The dialog holds references to the scheme, the
 * prompts and the shell, so these must outlive it.
 */
#include "editor/fcalc.h"

#include "calc/graphcheck.h"
#include "calc/run.h"
#include "editor/dialogparts.h"
#include "editor/icons.h"
#include "editor/prompts.h"
#include "editor/shell.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/paths.h"
#include "model/scheme.h"
#include "report/documentreport.h"
#include "report/reportfiles.h"
#include "report/reports.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shown when ReportFolder() gives an empty path; the message names the application's local data
// location.
QString ReportFolderErrorMessage() {
    return u"Ошибка создания отчета!\r\nНе удалось создать папку для отчета:\r\n"_s +
           QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace

// WindowStaysOnTopHint keeps the dialog above other windows while it is open.
TFcalc::TFcalc(TPipeLine& scheme, Prompts& prompts, DesktopShell& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_scheme(scheme), m_prompts(prompts), m_shell(shell) {
    SetUpDialog(this, u"TFcalc"_s, u"Расчет"_s, u"calculation"_s);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget;
    tabs->addTab(page, u"Расчет времени эвакуации"_s);

    auto* group = new QGroupBox(u" Параметры расчета "_s, page);
    auto* precisionRow = new QHBoxLayout;
    SpinEdit1 = new QSpinBox(group);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    // Nine digits at most. A stored Precision outside 1..9 is clamped only on screen, because
    // FormActivate sets it with signals blocked.
    SpinEdit1->setRange(1, 9);
    precisionRow->addWidget(new QLabel(u"Округлять числа при расчете до "_s, group));
    precisionRow->addWidget(SpinEdit1);
    precisionRow->addWidget(new QLabel(u"-го знака после запятой."_s, group));
    precisionRow->addStretch();
    CheckBox2 =
        new QCheckBox(u"Учитывать различное время подхода к точке слияния потоков."_s, group);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CBVrSk = new QCheckBox(u"Расчитывать время скопления"_s, group);
    CBVrSk->setObjectName(u"CBVrSk"_s);
    CBFullReport = new QCheckBox(u"Формировать полный отчет"_s, group);
    CBFullReport->setObjectName(u"CBFullReport"_s);
    CBDocument = new QCheckBox(u"Отчет для экспертизы"_s, group);
    CBDocument->setObjectName(u"CBDocument"_s);
    EditObject = new QLineEdit(group);
    EditObject->setObjectName(u"EditObject"_s);
    EditAuthor = new QLineEdit(group);
    EditAuthor->setObjectName(u"EditAuthor"_s);
    auto* labelObject = new QLabel(u"Объект:"_s, group);
    labelObject->setBuddy(EditObject);
    auto* labelAuthor = new QLabel(u"Исполнитель:"_s, group);
    labelAuthor->setBuddy(EditAuthor);
    // The two fields belong to the check box above them.
    auto* documentFields = new QGridLayout;
    // The left margin of 20 pixels indents the fields under CBDocument.
    documentFields->setContentsMargins(20, 0, 0, 0);
    documentFields->setVerticalSpacing(2);
    documentFields->addWidget(labelObject, 0, 0);
    documentFields->addWidget(EditObject, 0, 1);
    documentFields->addWidget(labelAuthor, 1, 0);
    documentFields->addWidget(EditAuthor, 1, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setSpacing(2);
    groupLayout->addLayout(precisionRow);
    groupLayout->addWidget(CheckBox2);
    groupLayout->addWidget(CBVrSk);
    groupLayout->addWidget(CBFullReport);
    groupLayout->addWidget(CBDocument);
    groupLayout->addLayout(documentFields);

    ProcCalc = new QPlainTextEdit(page);
    ProcCalc->setObjectName(u"ProcCalc"_s);
    ProcCalc->setReadOnly(true);
    // Fixed to a few lines; longer check messages scroll inside the box.
    ProcCalc->setFixedHeight(54);
    ProcCalc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addWidget(group);
    pageLayout->addWidget(ProcCalc);

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(40);
    btnCalc = new QPushButton(CommandIcon(CommandPicture::Run), u"Рассчитать"_s, bottom);
    btnCalc->setObjectName(u"btnCalc"_s);
    btnSaveReport = new QPushButton(u"Сохранить отчет как..."_s, bottom);
    btnSaveReport->setObjectName(u"btnSaveReport"_s);
    // Stays disabled until updateSaveReport finds the last report on disk.
    btnSaveReport->setEnabled(false);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 4, 8, 4);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btnSaveReport);
    bottomLayout->addWidget(btnCalc);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs);
    layout->addWidget(bottom);
    // Taller than the four options alone need, for the report to hand in.
    setFixedSize(516, 330);

    // The options are the settings themselves: a change takes effect at once.
    connect(SpinEdit1, &QSpinBox::valueChanged, this,
            [this](int value) { m_scheme.Settings.Precision = static_cast<uint8_t>(value); });
    // The two switches travel with the plan: a change is an edit of it.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        // Both switches are set together, so the one not toggled is passed on with its current
        // value from the settings.
        SetCalculationSwitches(m_scheme, on, m_scheme.Settings.AccumulationTime);
    });
    connect(CBVrSk, &QCheckBox::toggled, this, [this](bool on) {
        SetCalculationSwitches(m_scheme, m_scheme.Settings.DifferentArrivalTimes, on);
    });
    // Written straight into the settings, unlike the two switches above.
    connect(CBFullReport, &QCheckBox::toggled, this,
            [this](bool on) { m_scheme.Settings.FullReport = on; });
    connect(CBDocument, &QCheckBox::toggled, this, [this](bool on) {
        m_scheme.Settings.DocumentReport = on;
        // The object and author fields follow the box at once.
        showReportKind();
    });
    // textEdited fires only on typing, not on setText, so FormActivate filling this field writes
    // nothing back.
    connect(EditObject, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_scheme.Settings.ReportObject = text;
        // Storing the plan's file name with the object lets FormActivate tell, on the next
        // activation, whether the object was typed for the plan now open.
        m_scheme.Settings.ReportObjectPlan = m_scheme.FileName;
    });
    connect(EditAuthor, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_scheme.Settings.ReportAuthor = text; });
    connect(btnCalc, &QPushButton::clicked, this, &TFcalc::btnCalcClick);
    connect(btnSaveReport, &QPushButton::clicked, this, &TFcalc::btnSaveReportClick);
}

bool TFcalc::event(QEvent* event) {
    // Showing counts as activation too: without a window manager the dialog
    // may never be told that it became active.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) FormActivate();
    return QDialog::event(event);
}

void TFcalc::setMessages(const QString& text, const QColor& color) {
    // The colour applies to the whole text, and the new text replaces the previous messages.
    QPalette palette = ProcCalc->palette();
    palette.setColor(QPalette::Text, color);
    ProcCalc->setPalette(palette);
    ProcCalc->setPlainText(text);
}

void TFcalc::showReportKind() {
    const bool document = CBDocument->isChecked();
    // The document holds the full derivation whatever this box says.
    CBFullReport->setEnabled(!document);
    // Object and author only matter for the report to hand in, so they are editable only while
    // CBDocument is checked.
    for (QWidget* w : {static_cast<QWidget*>(EditObject), static_cast<QWidget*>(EditAuthor)})
        w->setEnabled(document);
}

void TFcalc::FormActivate() {
    TProgramSettings& settings = m_scheme.Settings;
    // The object typed for another plan is not this plan's.
    const QString object = DocumentObjectFor(settings, m_scheme.FileName);
    // Written only when something differs. Example: after a switch from plan a to plan b,
    // ReportObjectPlan still names a, so both fields are replaced, the object by what
    // DocumentObjectFor gives for b.
    if (object != settings.ReportObject || settings.ReportObjectPlan != m_scheme.FileName) {
        settings.ReportObject = object;
        settings.ReportObjectPlan = m_scheme.FileName;
    }
    // Setting the controls must not write the values back changed: the spin
    // box would clamp a stored precision outside 1..9.
    {
        // EditObject and EditAuthor need no blocker: their handlers listen to textEdited, which
        // setText does not raise.
        const QSignalBlocker b1(SpinEdit1), b2(CheckBox2), b3(CBVrSk), b4(CBFullReport),
            b5(CBDocument);
        CheckBox2->setChecked(settings.DifferentArrivalTimes);
        CBVrSk->setChecked(settings.AccumulationTime);
        CBFullReport->setChecked(settings.FullReport);
        CBDocument->setChecked(settings.DocumentReport);
        SpinEdit1->setValue(settings.Precision);
        EditObject->setText(settings.ReportObject);
        EditAuthor->setText(settings.ReportAuthor);
    }
    // Called by hand because the blocked CBDocument signal did not run its handler.
    showReportKind();
    // Disabled first, so that only a clean check below enables it again.
    btnCalc->setEnabled(false);
    // The last report file may have been deleted since the dialog was last active.
    updateSaveReport();
    QString messages = CheckScheme(m_scheme);
    // Lines end with CR LF; the text box wants plain line breaks.
    messages.replace(u"\r\n"_s, u"\n"_s);
    if (messages.endsWith(u'\n')) messages.chop(1);
    // An empty result means the check found nothing, and that is shown in green.
    if (messages.isEmpty()) {
        setMessages(u"В процессе проверки введенных данных ошибок не обнаружено."_s,
                    QColor(0, 128, 0));
        btnCalc->setEnabled(true);
    } else {
        setMessages(messages, QColor(255, 0, 0));
    }
}

void TFcalc::btnCalcClick() {
    // Taken before the run, and handed to the document report as the time of the calculation.
    const QDateTime calculated = QDateTime::currentDateTime();
    QString fault;
    // A non-empty fault means the calculation refused to run, and `result` is then not used.
    const QString result = Calculate(m_scheme, LocaleDecimalSeparator(), &fault);
    if (!fault.isEmpty()) {
        // Like a fault of the checks: shown in red in the log, nothing to report.
        fault.replace(u"\r\n"_s, u"\n"_s);
        setMessages(fault.trimmed(), QColor(255, 0, 0));
        // Stays disabled until the next activation repeats the check.
        btnCalc->setEnabled(false);
        emit calculationDone(false);
        return;
    }
    // reject() closes the dialog before the result prompt; success reaches the caller through
    // calculationDone, not through the dialog's result code.
    reject();
    // The plan shows the results while the engineer reads the result line.
    emit calculationDone(true);
    const Prompts::Answer answer = m_prompts.ask(
        this, u"Результаты расчета"_s, result + u"\r\nНажмите \"Да\" чтобы открыть отчет."_s,
        Prompts::Icon::None, Prompts::Buttons::YesNo);
    // On any other answer no report is written, and the last report stays as it was.
    if (answer == Prompts::Answer::Yes) writeAndOpenReport(calculated);
}

void TFcalc::writeAndOpenReport(const QDateTime& calculated) {
    const QString folder = ReportFolder();
    const TProgramSettings& settings = m_scheme.Settings;
    const ReportKind kind = SettingsReportKind(settings);
    const QChar sep = LocaleDecimalSeparator();
    QString error;
    QString path;
    bool written = false;
    // An empty folder means none could be made; the error message names the location.
    if (folder.isEmpty()) {
        error = ReportFolderErrorMessage();
    } else {
        // A file of its own for every report: a word processor that still
        // shows an earlier one keeps it, and the new one opens beside it.
        path = NewReportPath(folder, m_scheme.FileName, kind, QDateTime::currentDateTime());
        // NewReportPath above was given the current time, while the document keeps `calculated`,
        // the time the calculation started.
        const TDocumentInfo document{settings.ReportObject, settings.ReportAuthor, calculated};
        written = WriteReport(m_scheme, path, sep, kind, error, document);
    }
    if (!written) {
        // A failed write leaves m_lastReport at the previous report, which can still be saved.
        m_prompts.showMessage(this, error);
        return;
    }
    m_lastReport = path;
    // The plan is kept with the report, so the save proposes that plan's folder even after another
    // plan is opened.
    m_lastReportPlan = m_scheme.FileName;
    updateSaveReport();
    // Without a program for RTF files the engineer still needs to find it.
    if (!m_shell.openDocument(path))
        m_prompts.showMessage(this, u"Отчет записан в файл:\r\n"_s + path);
}

void TFcalc::updateSaveReport() {
    // Enabled only when a report was written and its file still exists.
    btnSaveReport->setEnabled(!m_lastReport.isEmpty() && QFileInfo::exists(m_lastReport));
}

void TFcalc::btnSaveReportClick() {
    // Checked again here, since the file can vanish while the button is enabled.
    updateSaveReport();
    if (!btnSaveReport->isEnabled()) return;
    // Proposed: beside the plan, under the report's own name, which starts
    // with the plan's.
    const QString proposed = QDir(QFileInfo(m_lastReportPlan).absolutePath())
                                 .filePath(QFileInfo(m_lastReport).fileName());
    // Example of the proposal: for plan /work/house.plan and last report .../house-1.rtf it is
    // /work/house-1.rtf. An empty answer means the save was cancelled.
    const QString target =
        m_prompts.saveFileName(this, u"Документ RTF (*.rtf)"_s, u"rtf"_s, proposed);
    if (target.isEmpty()) return;
    QString error;
    // SaveReportCopy also gets the open plan's file name; on failure its error is shown.
    if (!SaveReportCopy(m_lastReport, target, m_scheme.FileName, error))
        m_prompts.showMessage(this, error);
}
