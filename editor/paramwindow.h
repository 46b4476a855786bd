#pragma once
// What the node and area windows share: a small white tool window, slightly
// transparent, always on top, modal, moved by dragging its body; placed near
// the mouse cursor; typed numbers checked before anything is stored.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSet>

#include <initializer_list>
#include <optional>

class Prompts;
class QGridLayout;
class QGroupBox;
class QLayout;
class QPushButton;
struct TPipeLine;

// Top-left corner of a window of `size` placed 5 pixels up and left of the
// cursor, then pulled back 50 pixels inside any edge of `mainWindow` it
// crosses.
QPoint PositionNearCursor(QPoint cursor, QSize size, QRect mainWindow);

// A typed number as the conversion takes it: every comma and point becomes
// `sep`, digits stay, and anything else (a blank, a sign, a letter) or an
// empty text gives "?", which no conversion accepts.
QString NormalizeNumberText(const QString& text, QChar sep);

// The message shown when a field is refused.
QString NotAnIntegerMessage(const QString& field, const QString& text);
QString NotANumberMessage(const QString& field, const QString& text);
QString NotAFloorMessage(const QString& field, const QString& text);

class TParamWindow : public QDialog {
    Q_OBJECT
public:
    TParamWindow(TPipeLine& scheme, Prompts& prompts, QWidget* mainWindow);

    // Tests show the window without a nested event loop; it stays modal.
    void setBlocking(bool blocking) { m_blocking = blocking; }
    // Places the window near the mouse cursor, inside the main window.
    void PositionNearCursor();

    QGroupBox* Group = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAccept = nullptr;

protected:
    // Checks every field and stores them all, or shows why one is refused
    // and keeps the window open with the focus there.
    virtual void Accept() = 0;

    // Field rows of the group box: a caption left of each field.
    QGridLayout* fields() const { return m_fields; }
    // Row `row` of the group box: `caption`, whose mnemonic goes to `field`,
    // left of `field`, or of `place` when the field sits in a layout of its
    // own.
    void addFieldRow(int row, const QString& caption, QWidget* field, QLayout* place = nullptr);
    // Pressing the left button here moves the window; Enter accepts in the
    // fields.
    void moveWindowFrom(QWidget* body);
    void moveWindowFromLabels();
    void acceptOnEnter(std::initializer_list<QWidget*> fields);
    void showModal();

    // The conversions of typed numbers; nothing after the refusal was shown.
    std::optional<int> readInteger(QWidget* field, const QString& text, const QString& name);
    std::optional<double> readReal(QWidget* field, const QString& text, const QString& name);
    std::optional<int> readFloor(QWidget* field, const QString& text, const QString& name);
    void refuse(QWidget* field, const QString& message);

    bool eventFilter(QObject* watched, QEvent* event) override;

    TPipeLine& m_scheme;
    Prompts& m_prompts;

private:
    QGridLayout* m_fields = nullptr;
    QSet<QObject*> m_bodies;
    QSet<QObject*> m_enterFields;
    bool m_blocking = true;
    bool m_moving = false;
    QPoint m_grab;
};
