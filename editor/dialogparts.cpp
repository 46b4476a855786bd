/*
 * Gives a dialog its name, title, window modality and help key, and builds its closing row as a
 * layout with no parent, which the caller adds to the dialog.
 */
#include "editor/dialogparts.h"

#include "editor/helpwindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

void SetUpDialog(QDialog* dialog, const QString& name, const QString& title,
                 const QString& helpTopic) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    AddHelpKey(dialog, helpTopic);
}

QHBoxLayout* ClosingButtons(QDialog* dialog, QPushButton* cancel, QPushButton* accept) {
    accept->setDefault(true);
    // Only cancel is connected here; what accept does is left to the caller.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(accept);
    return row;
}
