/*
 * Shows the program's message boxes, questions and file, colour and font choosers through Qt's
 * widgets. Every text is shown as plain text with CR LF turned into LF, and the standard buttons
 * get the program's own captions. A question always offers Yes and No, and Cancel too for the
 * three-button kind. The save chooser selects the filter whose extension matches the default
 * suffix and keeps that suffix in step with the filter the user picks. The base colour and font
 * choosers give nothing, while the widget versions give nothing only when the user cancels.
 */
#include "editor/prompts.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Texts keep CR LF as the program defines them; a label wants plain LF.
QString ForDisplay(const QString& text) {
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s);
    return shown;
}

// The questions name their buttons ("Нажмите \"Да\"..."), so the buttons
// carry the program's own words whatever translations Qt finds.
void NameButtons(QMessageBox& box) {
    // A button that the box does not hold is skipped, since box.button gives null for it; so one
    // table serves every set of buttons.
    static const std::pair<QMessageBox::StandardButton, const char16_t*> names[] = {
        {QMessageBox::Yes, u"Да"},
        {QMessageBox::No, u"Нет"},
        {QMessageBox::Cancel, u"Отмена"},
        {QMessageBox::Ok, u"OK"}};
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf16(name));
}

} // namespace

QString ApplicationTitle() {
    return u"Ovelta: расчет времени эвакуации"_s;
}

Prompts::Answer AskToSave(Prompts& prompts, QWidget* parent, const QString& text) {
    return prompts.ask(parent, u"Внимание!"_s, text, Prompts::Icon::Information,
                       Prompts::Buttons::YesNoCancel);
}

Prompts::Answer WidgetPrompts::ask(QWidget* parent, const QString& caption, const QString& text,
                                   Icon icon, Buttons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(ForDisplay(text));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) set |= QMessageBox::Cancel;
    box.setStandardButtons(set);
    // Escape or the window's close button answers with the last choice offered: Cancel when there
    // are three buttons, No when there are two.
    box.setEscapeButton(buttons == Buttons::YesNoCancel ? QMessageBox::Cancel : QMessageBox::No);
    NameButtons(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result of exec, such as a closed window, counts as the escape answer, so a
        // caller gets only Yes, No or, with three buttons, Cancel.
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

void WidgetPrompts::showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(ApplicationTitle());
    box.setText(ForDisplay(text));
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    NameButtons(box);
    box.exec();
}

QString WidgetPrompts::openFileName(QWidget* parent, const QString& filter, const QString& dir) {
    return QFileDialog::getOpenFileName(parent, QString(), dir, filter);
}

QString WidgetPrompts::saveFileName(QWidget* parent, const QString& filter,
                                    const QString& defaultSuffix, const QString& proposedPath) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Of several types the default one is shown first; a name typed without
    // extension gets that of the type the user then picks.
    static const QRegularExpression extension(u"\\(\\*\\.(\\w+)"_s);
    for (const QString& type : dialog.nameFilters())
        if (extension.match(type).captured(1).compare(defaultSuffix, Qt::CaseInsensitive) == 0) {
            dialog.selectNameFilter(type);
            break;
        }
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& type) {
            // A filter without an extension leaves the previous suffix in place rather than
            // clearing it.
            if (const QString picked = extension.match(type).captured(1); !picked.isEmpty())
                dialog.setDefaultSuffix(picked);
        });
    dialog.selectFile(proposedPath);
    // An empty string means no file; ExportCommand returns on it without drawing the floor.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// With these defaults, a Prompts that does not override the choosers behaves as if the user always
// cancelled.
std::optional<QColor> Prompts::chooseColor(QWidget*, const QColor&) {
    return std::nullopt;
}

std::optional<QFont> Prompts::chooseFont(QWidget*, const QFont&) {
    return std::nullopt;
}

std::optional<QColor> WidgetPrompts::chooseColor(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Qt gives an invalid colour when the dialog is cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> WidgetPrompts::chooseFont(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok) return std::nullopt;
    return chosen;
}
