/*
 * A shared base for small tool windows that edit numbers, plus the free helpers they use. The
 * constructor builds an empty group box with a two-column grid and flat Cancel and Accept buttons.
 * Subclasses fill rows through addFieldRow, register drag surfaces with moveWindowFrom and
 * Enter-accepting fields with acceptOnEnter, and implement Accept. A single event filter serves
 * both registrations: Enter in a registered field calls Accept, and a left drag on a registered
 * body moves the window. Accept implementations read text through readInteger, readReal or
 * readFloor, which normalize and convert it and, on failure, report through refuse and return
 * nothing.
 */
#include "editor/paramwindow.h"

#include "editor/icons.h"
#include "editor/prompts.h"
#include "model/numformat.h"
#include "model/scheme.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

// Main window (0,0,800,600), window 200 by 100, cursor at (790,300): the start is (785,295), which
// crosses the right edge, so x becomes 800 − 200 − 50 = 550. A cursor at (2,2) gives (−3,−3),
// pulled to (50,50).
QPoint PositionNearCursor(QPoint cursor, QSize size, QRect mainWindow) {
    // Right and bottom edges are exclusive, as the windows' own edges are.
    const int mainRight = mainWindow.x() + mainWindow.width();
    const int mainBottom = mainWindow.y() + mainWindow.height();
    QPoint at = cursor - QPoint(5, 5);
    if (at.x() < mainWindow.x()) at.setX(mainWindow.x() + 50);
    if (at.y() < mainWindow.y()) at.setY(mainWindow.y() + 50);
    // The right and bottom rules run last, so a window wider or taller than the main window ends
    // up placed by them.
    if (mainRight < at.x() + size.width()) at.setX(mainRight - size.width() - 50);
    if (mainBottom < at.y() + size.height()) at.setY(mainBottom - size.height() - 50);
    return at;
}

QString NormalizeNumberText(const QString& text, QChar sep) {
    if (text.isEmpty()) return u"?"_s;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // With sep ',' the text "3.75" becomes "3,75", while "-2" and "1e3" give "?".
        if (c == u',' || c == u'.')
            out += sep;
        else if (c >= u'0' && c <= u'9')
            out += c;
        else
            return u"?"_s;
    }
    return out;
}

QString NotAnIntegerMessage(const QString& field, const QString& text) {
    // Two-string arg fills %1 with the typed text and %2 with the field name.
    return u"Значение \"%1\" в поле \"%2\" не является целым числом."_s.arg(text, field);
}

QString NotANumberMessage(const QString& field, const QString& text) {
    return u"Значение \"%1\" в поле \"%2\" не является числом."_s.arg(text, field);
}

QString NotAFloorMessage(const QString& field, const QString& text) {
    return u"Значение \"%1\" в поле \"%2\" не является целым числом от 1 до %3."_s.arg(
        text, field, QString::number(MaxFloors));
}

TParamWindow::TParamWindow(TPipeLine& scheme, Prompts& prompts, QWidget* mainWindow)
    : QDialog(mainWindow), m_scheme(scheme), m_prompts(prompts) {
    // The tool window stays above others, and the customize hint limits its frame to a title and a
    // close button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // About 90 percent opaque.
    setWindowOpacity(230.0 / 255.0);
    // Modal to the main window only, so that the guide it opens can be read.
    setWindowModality(Qt::WindowModal);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without automatic fill, the white palette would not be painted behind the widgets.
    setAutoFillBackground(true);

    Group = new QGroupBox(this);
    m_fields = new QGridLayout(Group);
    m_fields->setHorizontalSpacing(10);

    btnCancel = new QPushButton(CommandIcon(CommandPicture::Cancel), u"Отменить"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnAccept = new QPushButton(CommandIcon(CommandPicture::Accept), u"Принять"_s, this);
    btnAccept->setObjectName(u"btnAccept"_s);
    for (QPushButton* b : {btnCancel, btnAccept})
        b->setFlat(true);
    btnAccept->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click goes to the subclass's Accept.
    connect(btnAccept, &QPushButton::clicked, this, [this] { Accept(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnAccept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The window and its group box can be dragged from the start. Labels join only when a subclass
    // calls moveWindowFromLabels after adding its rows, since that finds only the labels that
    // exist at that moment.
    moveWindowFrom(this);
    moveWindowFrom(Group);
}

void TParamWindow::PositionNearCursor() {
    // Sizing first makes the frame size used below match the content just added.
    adjustSize();
    const QWidget* main = parentWidget();
    // With no parent, the bounds are a square 2^20 pixels wide from the origin, so in practice
    // only the left and top edges pull the window in.
    const QRect bounds = main ? main->frameGeometry() : QRect(QPoint(), QSize(1 << 20, 1 << 20));
    // The scope operator picks the free function over this member of the same name.
    move(::PositionNearCursor(QCursor::pos(), frameGeometry().size(), bounds));
}

void TParamWindow::moveWindowFrom(QWidget* body) {
    body->installEventFilter(this);
    m_bodies.insert(body);
}

void TParamWindow::moveWindowFromLabels() {
    for (QLabel* label : Group->findChildren<QLabel*>())
        moveWindowFrom(label);
}

void TParamWindow::addFieldRow(int row, const QString& caption, QWidget* field, QLayout* place) {
    auto* label = new QLabel(caption, Group);
    // The buddy lets the caption's mnemonic move the focus to the field.
    label->setBuddy(field);
    m_fields->addWidget(label, row, 0);
    if (place)
        m_fields->addLayout(place, row, 1);
    else
        m_fields->addWidget(field, row, 1);
}

void TParamWindow::acceptOnEnter(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields) {
        QList<QWidget*> targets = {field};
        // Keys typed into an editable combo box or a spin box reach its inner line edit, so that
        // edit is watched too; a spin box without one adds null, which is skipped below.
        if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
            targets << box->lineEdit();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            targets << spin->findChild<QLineEdit*>();
        for (QWidget* w : targets) {
            if (!w) continue;
            w->installEventFilter(this);
            m_enterFields.insert(w);
        }
    }
}

void TParamWindow::showModal() {
    if (m_blocking)
        exec();
    else
        show();
}

bool TParamWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is swallowed only in registered fields; anywhere else it goes on to normal
        // handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enterFields.contains(watched)) {
            Accept();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only a left press on a registered body starts a move.
        if (e->button() != Qt::LeftButton || !m_bodies.contains(watched)) break;
        // As if the caption had been grabbed: the window manager moves it
        // where it can, the window itself elsewhere.
        if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return true;
        m_moving = true;
        // The grab offset keeps the cursor on the same spot of the window: pressing at (130,110)
        // on a window at (100,100) stores (30,10), and a cursor at (200,150) then puts the window
        // at (170,140).
        m_grab = e->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // While a manual move is on, moves count whichever watched widget reports them.
        if (!m_moving || !(e->buttons() & Qt::LeftButton)) break;
        move(e->globalPosition().toPoint() - m_grab);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_moving) break;
        m_moving = false;
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<int> TParamWindow::readInteger(QWidget* field, const QString& text,
                                             const QString& name) {
    bool ok = false;
    // "12" gives 12; "1.5" becomes "1,5" or stays "1.5", and toInt rejects either; an empty field
    // becomes "?" and is refused.
    const int value = NormalizeNumberText(text, LocaleDecimalSeparator()).toInt(&ok);
    if (ok) return value;
    refuse(field, NotAnIntegerMessage(name, text));
    return std::nullopt;
}

std::optional<double> TParamWindow::readReal(QWidget* field, const QString& text,
                                             const QString& name) {
    const QChar sep = LocaleDecimalSeparator();
    // ParseReal receives the normalized text and the same separator; an empty result leads to the
    // refusal.
    if (const auto value = ParseReal(NormalizeNumberText(text, sep), sep)) return value;
    refuse(field, NotANumberMessage(name, text));
    return std::nullopt;
}

std::optional<int> TParamWindow::readFloor(QWidget* field, const QString& text,
                                           const QString& name) {
    bool ok = false;
    const int value = NormalizeNumberText(text, LocaleDecimalSeparator()).toInt(&ok);
    // A whole number outside 1 to MaxFloors, such as "0", gets the same message as text that is no
    // number.
    if (ok && value >= 1 && value <= MaxFloors) return value;
    refuse(field, NotAFloorMessage(name, text));
    return std::nullopt;
}

void TParamWindow::refuse(QWidget* field, const QString& message) {
    // The message comes before the focus moves back, and selecting the text lets the next
    // keystroke replace it.
    m_prompts.showMessage(this, message);
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        box->lineEdit()->selectAll();
}
