#pragma once
// "Параметры": how areas, arrows and nodes are drawn, the label font, the
// size of the work area and the autosave interval. The fields take the current settings each time
// the dialog is shown; "Принять" stores them, and the main window then writes the settings file,
// resizes its canvas and restarts the autosave (stored()).

#include "model/settings.h"

#include <QDialog>
#include <QPushButton>

class Prompts;
class QCheckBox;
class QSpinBox;
struct TPipeLine;

// A button filled with a colour; a click offers the colour dialog.
class TColorSwatch : public QPushButton {
    Q_OBJECT
public:
    TColorSwatch(Prompts& prompts, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    // The user confirmed a colour in the colour dialog.
    void colorChosen(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Prompts& m_prompts;
    QColor m_color;
};

class TFParams : public QDialog {
    Q_OBJECT
public:
    TFParams(TPipeLine& scheme, Prompts& prompts, QWidget* parent = nullptr);

    // The fields take the current settings; the box "Номера всех узлов по
    // умолчанию" keeps the state it was left in.
    void FormActivate();
    // Stores the fields, has the settings written and the canvas resized,
    // resets the node numbers when asked to (one step), and closes.
    void btnAcceptClick();
    // The font "Принять" would store, with the colour of its swatch.
    const TLabelFont& heldFont() const { return m_font; }

    QSpinBox* SEAreaWidth = nullptr;
    TColorSwatch* AreaColor = nullptr;
    QCheckBox* CBQuestionMarks = nullptr;
    QCheckBox* CBArrows = nullptr;
    QSpinBox* SEArrowLength = nullptr;
    QSpinBox* SEArrowAngle = nullptr;
    QSpinBox* SENodeSize = nullptr;
    QSpinBox* SELabelOffset = nullptr;
    TColorSwatch* NodeColor = nullptr;
    QPushButton* btnFont = nullptr;
    TColorSwatch* FontColor = nullptr;
    QCheckBox* CBPeopleCount = nullptr;
    QCheckBox* CBResetNumbers = nullptr;
    QSpinBox* SEWorkWidth = nullptr;
    QSpinBox* SEWorkHeight = nullptr;
    QSpinBox* SEAutosave = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAccept = nullptr;

signals:
    // The settings were stored: write them and apply the work area.
    void stored();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableArrowFields();
    void chooseFont();

    TPipeLine& m_scheme;
    Prompts& m_prompts;
    TLabelFont m_font;
};

// The label font as the font dialog shows it (points at 96 dots per inch, as
// the stored height is in pixels) and back.
QFont LabelFontToQFont(const TLabelFont& font);
TLabelFont LabelFontFromQFont(const QFont& font, TColorRef color);
