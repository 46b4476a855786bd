/*
 * Builds the fixed-size About dialog: a bold, enlarged program title, the version line, two
 * contact lines the user can select with the mouse, and an OK button that accepts and closes the
 * dialog.
 */
#include "editor/about.h"

#include "editor/dialogparts.h"
#include "editor/prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, u"TAboutBox"_s, u"О программе"_s, u"about"_s);

    auto* title = new QLabel(ApplicationTitle(), this);
    QFont bold = title->font();
    bold.setBold(true);
    // The title is scaled to 1.3 times the label's own point size; for example, 9 pt becomes 11.7
    // pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    auto* version = new QLabel(u"Версия продукта: 3.0.0.0"_s, this);
    auto* support = new QLabel(u"Техническая поддержка: support@ovelta.ru"_s, this);
    auto* sales = new QLabel(u"Отдел продаж: sales@ovelta.ru"_s, this);
    // Only the two contact lines are selectable, so their text can be copied; the title and
    // version are not.
    for (QLabel* label : {support, sales})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(support);
    layout->addWidget(sales);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
