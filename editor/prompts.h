#pragma once
// Every message box, question and file dialog of the editor goes through this
// interface, so that tests can script the answers instead of blocking on a
// modal box.

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

class Prompts {
public:
    enum class Answer { Yes, No, Cancel };
    enum class Icon { None, Information, Question };
    enum class Buttons { YesNo, YesNoCancel };

    virtual ~Prompts() = default;

    // A question box; closing it without a button counts as Cancel (or No
    // when there is no Cancel button).
    virtual Answer ask(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                       Buttons buttons) = 0;
    // A plain message with OK, captioned with the application's title.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& filter, const QString& dir) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter,
                                 const QString& defaultSuffix, const QString& proposedPath) = 0;
    // The colour and font dialogs, opened at `initial`; nothing when the user
    // cancelled. Fakes that do not script them see them cancelled.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial);
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial);
};

// The save prompts of New, Close and Exit: "Внимание!", Yes/No/Cancel,
// information icon.
Prompts::Answer AskToSave(Prompts& prompts, QWidget* parent, const QString& text);

// The title shown in plain messages and in the window caption.
QString ApplicationTitle();

// The real dialogs.
class WidgetPrompts : public Prompts {
public:
    Answer ask(QWidget* parent, const QString& caption, const QString& text, Icon icon,
               Buttons buttons) override;
    void showMessage(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& filter, const QString& dir) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                         const QString& proposedPath) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
};
