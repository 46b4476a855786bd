#include "editor/fcalc.h"

#include "calc/graphcheck.h"
#include "calc/run.h"
#include "editor/icons.h"
#include "editor/prompts.h"
#include "editor/shell.h"
#include "model/numformat.h"
#include "model/paths.h"
#include "model/scheme.h"
#include "report/reports.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString ReportFolderErrorMessage() {
    return u"Ошибка создания отчета!\r\nНе удалось создать папку для отчета:\r\n"_s +
           QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace

TFcalc::TFcalc(TPipeLine& scheme, Prompts& prompts, DesktopShell& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_scheme(scheme), m_prompts(prompts), m_shell(shell) {
    setObjectName(u"TFcalc"_s);
    setWindowTitle(u"Расчет"_s);
    setModal(true);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget;
    tabs->addTab(page, u"Расчет времени эвакуации"_s);

    auto* group = new QGroupBox(u" Параметры расчета "_s, page);
    auto* precisionRow = new QHBoxLayout;
    SpinEdit1 = new QSpinBox(group);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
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
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setSpacing(2);
    groupLayout->addLayout(precisionRow);
    groupLayout->addWidget(CheckBox2);
    groupLayout->addWidget(CBVrSk);
    groupLayout->addWidget(CBFullReport);

    ProcCalc = new QPlainTextEdit(page);
    ProcCalc->setObjectName(u"ProcCalc"_s);
    ProcCalc->setReadOnly(true);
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
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 4, 8, 4);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btnCalc);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs);
    layout->addWidget(bottom);
    setFixedSize(516, 258);

    // The options are the settings themselves: a change takes effect at once.
    connect(SpinEdit1, &QSpinBox::valueChanged, this,
            [this](int value) { m_scheme.Settings.Precision = static_cast<uint8_t>(value); });
    connect(CheckBox2, &QCheckBox::toggled, this,
            [this](bool on) { m_scheme.Settings.DifferentArrivalTimes = on; });
    connect(CBVrSk, &QCheckBox::toggled, this,
            [this](bool on) { m_scheme.Settings.AccumulationTime = on; });
    connect(CBFullReport, &QCheckBox::toggled, this,
            [this](bool on) { m_scheme.Settings.FullReport = on; });
    connect(btnCalc, &QPushButton::clicked, this, &TFcalc::btnCalcClick);
}

bool TFcalc::event(QEvent* event) {
    // Showing counts as activation too: without a window manager the dialog
    // may never be told that it became active.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) FormActivate();
    return QDialog::event(event);
}

void TFcalc::setMessages(const QString& text, const QColor& color) {
    QPalette palette = ProcCalc->palette();
    palette.setColor(QPalette::Text, color);
    ProcCalc->setPalette(palette);
    ProcCalc->setPlainText(text);
}

void TFcalc::FormActivate() {
    const TProgramSettings& settings = m_scheme.Settings;
    // Setting the controls must not write the values back changed: the spin
    // box would clamp a stored precision outside 1..9.
    {
        const QSignalBlocker b1(SpinEdit1), b2(CheckBox2), b3(CBVrSk), b4(CBFullReport);
        CheckBox2->setChecked(settings.DifferentArrivalTimes);
        CBVrSk->setChecked(settings.AccumulationTime);
        CBFullReport->setChecked(settings.FullReport);
        SpinEdit1->setValue(settings.Precision);
    }
    btnCalc->setEnabled(false);
    QString messages = CheckScheme(m_scheme);
    // Lines end with CR LF; the text box wants plain line breaks.
    messages.replace(u"\r\n"_s, u"\n"_s);
    if (messages.endsWith(u'\n')) messages.chop(1);
    if (messages.isEmpty()) {
        setMessages(u"В процессе проверки введенных данных ошибок не обнаружено."_s,
                    QColor(0, 128, 0));
        btnCalc->setEnabled(true);
    } else {
        setMessages(messages, QColor(255, 0, 0));
    }
}

void TFcalc::btnCalcClick() {
    QString fault;
    const QString result = Calculate(m_scheme, LocaleDecimalSeparator(), &fault);
    if (!fault.isEmpty()) {
        // Like a fault of the checks: shown in red in the log, nothing to report.
        fault.replace(u"\r\n"_s, u"\n"_s);
        setMessages(fault.trimmed(), QColor(255, 0, 0));
        btnCalc->setEnabled(false);
        return;
    }
    reject();
    const Prompts::Answer answer = m_prompts.ask(
        this, u"Результаты расчета"_s, result + u"\r\nНажмите \"Да\" чтобы открыть отчет."_s,
        Prompts::Icon::None, Prompts::Buttons::YesNo);
    if (answer == Prompts::Answer::Yes) writeAndOpenReport();
}

void TFcalc::writeAndOpenReport() {
    const QString path = ReportFilePath();
    const QChar sep = LocaleDecimalSeparator();
    QString error;
    bool written = false;
    if (path.isEmpty())
        error = ReportFolderErrorMessage();
    else if (m_scheme.Settings.FullReport)
        written = WriteFullReport(m_scheme, path, sep, error);
    else
        written = WriteSummaryReport(m_scheme, path, sep, error);
    if (!written) {
        m_prompts.showMessage(this, error);
        return;
    }
    // Without a program for RTF files the engineer still needs to find it.
    if (!m_shell.openDocument(path))
        m_prompts.showMessage(this, u"Отчет записан в файл:\r\n"_s + path);
}
