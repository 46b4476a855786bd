#pragma once
// What the program's own dialogs share: how they are set up, and the row of
// buttons that closes them.

class QDialog;
class QHBoxLayout;
class QPushButton;
class QString;

// Names the dialog and gives it its title; F1 in it opens `helpTopic` of the
// guide. Modal to the main window only: an application-modal dialog would
// block the guide it opened.
void SetUpDialog(QDialog* dialog, const QString& name, const QString& title,
                 const QString& helpTopic);

// The two closing buttons at the right, `cancel` left of `accept`; `cancel`
// closes the dialog unchanged, `accept` is the default button.
QHBoxLayout* ClosingButtons(QDialog* dialog, QPushButton* cancel, QPushButton* accept);
