/*
 * A settings dialog, the colour swatch button it uses, and conversions between the stored label
 * font and a toolkit font. TFParams lays out four group boxes of spin boxes, swatches and check
 * boxes. Each time it is shown, FormActivate reloads every field from the scheme's settings.
 * "Принять" writes them all back, emits stored() and, when the box is checked, resets node
 * numbers. While the dialog is open the label font lives apart in m_font: the font button replaces
 * its face and height, the font swatch its colour, and only acceptance copies it into the
 * settings.
 */
#include "editor/paramsdialog.h"

#include "editor/dialogparts.h"
#include "editor/prompts.h"
#include "model/edits.h"
#include "model/scheme.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Unpacks a colour kept in one integer: the lowest byte is red, the next green, the third blue,
// and anything higher is dropped; 0x336699 gives red 0x99, green 0x66, blue 0x33.
QColor toQColor(TColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Only red, green and blue reach RgbColor; any alpha the QColor carries is not passed on.
TColorRef fromQColor(const QColor& c) {
    return RgbColor(c.red(), c.green(), c.blue());
}

// The starting value holds only until FormActivate loads the settings, which sets every spin box
// built here.
QSpinBox* spinField(QWidget* parent, const QString& name, int min, int max, int design) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // The range is set before the value because setValue clamps to the current range: under the
    // default maximum of 99, the work area's 500 would become 99.
    spin->setRange(min, max);
    spin->setValue(design);
    return spin;
}

// Screen resolution assumed when converting between the stored pixel heights and the points a
// QFont takes.
constexpr double kDotsPerInch = 96.0;

} // namespace

QFont LabelFontToQFont(const TLabelFont& f) {
    QFont font(f.Name);
    // A zero height is taken as 12 pixels and a negative one by its size, then pixels become
    // points: 16 gives 16 × 72 / 96 = 12 pt, and 0 gives 9 pt.
    font.setPointSizeF((f.Height == 0 ? 12 : std::abs(f.Height)) * 72.0 / kDotsPerInch);
    return font;
}

TLabelFont LabelFontFromQFont(const QFont& font, TColorRef color) {
    TLabelFont f;
    f.Name = font.family();
    // A font with a pixel size keeps it; one set in points converts back and rounds: 12 pt gives
    // 16 and 10.5 pt gives 14, so a stored -16 returns as 16.
    f.Height = font.pixelSize() > 0
                   ? font.pixelSize()
                   : static_cast<int>(std::lround(font.pointSizeF() * kDotsPerInch / 72.0));
    f.Color = color;
    return f;
}

// --- TColorSwatch ---------------------------------------------------------

TColorSwatch::TColorSwatch(Prompts& prompts, QWidget* parent)
    : QPushButton(parent), m_prompts(prompts) {
    // At 64 by 24 pixels, the inset in paintEvent leaves a 53 by 13 colour rectangle.
    setFixedSize(64, 24);
    connect(this, &QPushButton::clicked, this, [this] {
        // Cancelling the colour dialog changes nothing and emits nothing; a chosen colour is set
        // first and then announced, so handlers that read color() see the new one.
        if (const auto chosen = m_prompts.chooseColor(window(), m_color)) {
            setColor(*chosen);
            emit colorChosen(*chosen);
        }
    });
}

void TColorSwatch::setColor(const QColor& color) {
    m_color = color;
    // Screen readers get the colour's name, for example "#336699".
    setAccessibleDescription(color.name());
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* event) {
    // The button face is painted first, so the colour rectangle, outlined in the text colour, lies
    // on top of it.
    QPushButton::paintEvent(event);
    QPainter p(this);
    const QRect inner = rect().adjusted(5, 5, -6, -6);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(m_color);
    p.drawRect(inner);
}

// --- TFParams -------------------------------------------------------------

TFParams::TFParams(TPipeLine& scheme, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_scheme(scheme), m_prompts(prompts) {
    SetUpDialog(this, u"TFParams"_s, u"Параметры"_s, u"settings"_s);

    // " Параметры участка "
    auto* area = new QGroupBox(u" Параметры участка "_s, this);
    SEAreaWidth = spinField(area, u"SEAreaWidth"_s, 1, 15, 5);
    AreaColor = new TColorSwatch(m_prompts, area);
    AreaColor->setObjectName(u"AreaColor"_s);
    CBQuestionMarks = new QCheckBox(u"Показывать знак вопроса"_s, area);
    CBQuestionMarks->setObjectName(u"CBQuestionMarks"_s);
    CBQuestionMarks->setToolTip(
        u"Показывать знак вопроса при отсутствии достаточных исходных данных"_s);
    CBArrows = new QCheckBox(u"Отображать стрелку"_s, area);
    CBArrows->setObjectName(u"CBArrows"_s);
    CBArrows->setToolTip(u"Отображать стрелку на участках"_s);
    SEArrowLength = spinField(area, u"SEArrowLength"_s, 1, 25, 15);
    SEArrowAngle = spinField(area, u"SEArrowAngle"_s, 1, 90, 28);
    auto* areaLayout = new QFormLayout(area);
    areaLayout->addRow(u"Ширина участка (пикселей)"_s, SEAreaWidth);
    areaLayout->addRow(u"Цвет участка:"_s, AreaColor);
    areaLayout->addRow(CBQuestionMarks);
    areaLayout->addRow(CBArrows);
    areaLayout->addRow(u"Длина стрелки (пикселей)"_s, SEArrowLength);
    areaLayout->addRow(u"Угол "_s, SEArrowAngle);

    // " Параметры узла "
    auto* node = new QGroupBox(u" Параметры узла "_s, this);
    SENodeSize = spinField(node, u"SENodeSize"_s, 3, 20, 7);
    SELabelOffset = spinField(node, u"SELabelOffset"_s, 0, 20, 1);
    NodeColor = new TColorSwatch(m_prompts, node);
    NodeColor->setObjectName(u"NodeColor"_s);
    btnFont = new QPushButton(u"..."_s, node);
    btnFont->setObjectName(u"btnFont"_s);
    btnFont->setFixedWidth(40);
    // The toolkit's font dialog offers no colour: the label colour has a
    // swatch of its own.
    FontColor = new TColorSwatch(m_prompts, node);
    FontColor->setObjectName(u"FontColor"_s);
    CBPeopleCount = new QCheckBox(u"Отображать количество людей"_s, node);
    CBPeopleCount->setObjectName(u"CBPeopleCount"_s);
    CBResetNumbers = new QCheckBox(u"Номера всех узлов по умолчанию"_s, node);
    CBResetNumbers->setObjectName(u"CBResetNumbers"_s);
    auto* nodeLayout = new QFormLayout(node);
    nodeLayout->addRow(u"Диаметр узла (пикселей)"_s, SENodeSize);
    nodeLayout->addRow(u"Растояние до номера (пикселей)"_s, SELabelOffset);
    nodeLayout->addRow(u"Цвет узла:"_s, NodeColor);
    nodeLayout->addRow(u"Шрифт:"_s, btnFont);
    nodeLayout->addRow(u"Цвет шрифта:"_s, FontColor);
    nodeLayout->addRow(CBPeopleCount);
    nodeLayout->addRow(CBResetNumbers);

    // " Размер рабочей области "
    auto* work = new QGroupBox(u" Размер рабочей области "_s, this);
    SEWorkWidth = spinField(work, u"SEWorkWidth"_s, 500, 4000, 500);
    SEWorkHeight = spinField(work, u"SEWorkHeight"_s, 500, 4000, 500);
    // The arrows step by 100 pixels; values typed between steps are still accepted within 500 to
    // 4000.
    for (QSpinBox* s : {SEWorkWidth, SEWorkHeight})
        s->setSingleStep(100);
    auto* workLayout = new QHBoxLayout(work);
    workLayout->addWidget(new QLabel(u"По горизонтали"_s, work));
    workLayout->addWidget(SEWorkWidth);
    workLayout->addSpacing(16);
    workLayout->addWidget(new QLabel(u"По вертикали"_s, work));
    workLayout->addWidget(SEWorkHeight);
    workLayout->addStretch();

    // " Автосохранение ": the range the settings file accepts; 0 is off.
    auto* autosave = new QGroupBox(u" Автосохранение "_s, this);
    SEAutosave = spinField(autosave, u"SEAutosave"_s, 0, MaxAutosaveMinutes, 5);
    // This text replaces the number whenever the box sits at its minimum, 0.
    SEAutosave->setSpecialValueText(u"выключено"_s);
    SEAutosave->setToolTip(u"Как часто записывать резервную копию несохраненной работы"_s);
    auto* autosaveLayout = new QFormLayout(autosave);
    autosaveLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    autosaveLayout->addRow(u"Резервная копия каждые (минут)"_s, SEAutosave);

    btnCancel = new QPushButton(u"Отмена"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnAccept = new QPushButton(u"Принять"_s, this);
    btnAccept->setObjectName(u"btnAccept"_s);

    auto* layout = new QGridLayout(this);
    layout->addWidget(area, 0, 0);
    layout->addWidget(node, 0, 1);
    layout->addWidget(work, 1, 0);
    layout->addWidget(autosave, 1, 1);
    layout->addLayout(ClosingButtons(this, btnCancel, btnAccept), 2, 0, 1, 2);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // toggled also fires on programmatic changes, so the arrow fields follow the box however it
    // changes.
    connect(CBArrows, &QCheckBox::toggled, this, &TFParams::enableArrowFields);
    connect(CBQuestionMarks, &QCheckBox::clicked, this, &TFParams::enableArrowFields);
    // Every click, setting or clearing, warns what "Принять" will do.
    connect(CBResetNumbers, &QCheckBox::clicked, this, [this] {
        m_prompts.showMessage(this, u"Внимание, все номера узлов, введенные вручную, будут "
                                    u"заменены номерами по умолчанию."_s);
    });
    connect(btnFont, &QPushButton::clicked, this, &TFParams::chooseFont);
    // Only a colour the user chose replaces the held one, so that a stored
    // value the swatch cannot show goes back unchanged.
    connect(FontColor, &TColorSwatch::colorChosen, this,
            [this](const QColor& c) { m_font.Color = fromQColor(c); });
    connect(btnAccept, &QPushButton::clicked, this, &TFParams::btnAcceptClick);
}

// Loading before the base class shows the window means every opening starts from the stored
// settings; edits not accepted earlier are gone.
void TFParams::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TFParams::enableArrowFields() {
    const bool on = CBArrows->isChecked();
    SEArrowLength->setEnabled(on);
    SEArrowAngle->setEnabled(on);
}

void TFParams::FormActivate() {
    const TProgramSettings& st = m_scheme.Settings;
    SEAreaWidth->setValue(st.AreaWidth);
    SENodeSize->setValue(st.NodeSize);
    SELabelOffset->setValue(st.LabelOffset);
    AreaColor->setColor(toQColor(st.AreaColor));
    NodeColor->setColor(toQColor(st.NodeColor));
    CBArrows->setChecked(st.ShowArrows);
    // Called directly because setChecked emits toggled only on a change; with an unchanged box the
    // arrow fields would keep whatever enabled state they had.
    enableArrowFields();
    SEArrowLength->setValue(st.ArrowLength);
    // The angle is stored as a fraction and shown in hundredths: 0.28 shows as 28, and the box's
    // range of 1 to 90 limits what can be stored to 0.01 to 0.90.
    SEArrowAngle->setValue(static_cast<int>(std::nearbyint(st.ArrowAngle * 100)));
    // The working copy that chooseFont and the font swatch change; the settings keep their font
    // until acceptance.
    m_font = st.LabelFont;
    FontColor->setColor(toQColor(m_font.Color));
    // The tooltip shows the stored face and pixel height, for example "Arial, 16".
    btnFont->setToolTip(m_font.Name + u", "_s + QString::number(m_font.Height));
    CBQuestionMarks->setChecked(st.ShowQuestionMarks);
    SEWorkHeight->setValue(st.WorkHeight);
    SEWorkWidth->setValue(st.WorkWidth);
    CBPeopleCount->setChecked(st.ShowPeopleCount);
    SEAutosave->setValue(st.AutosaveMinutes);
}

void TFParams::chooseFont() {
    // The dialog lists the faces installed; "arial" is offered as the face
    // that stands in for it, and stays "arial" unless another is chosen.
    QFont offered = LabelFontToQFont(m_font);
    // The name is swapped for the family the font system actually matched, so that the dialog can
    // preselect an installed face.
    offered.setFamily(QFontInfo(offered).family());
    const auto chosen = m_prompts.chooseFont(this, offered);
    if (!chosen) return;
    // The stored name is saved here so it can be put back if the user keeps the face as offered.
    const QString name = m_font.Name;
    // Face and height come from the dialog; the colour stays the one the swatch set.
    m_font = LabelFontFromQFont(*chosen, m_font.Color);
    if (chosen->family() == offered.family()) m_font.Name = name;
    btnFont->setToolTip(m_font.Name + u", "_s + QString::number(m_font.Height));
}

void TFParams::btnAcceptClick() {
    TProgramSettings& st = m_scheme.Settings;
    // The spin ranges, 25 at most among these fields, keep every value within uint8_t.
    st.AreaWidth = static_cast<uint8_t>(SEAreaWidth->value());
    st.NodeSize = static_cast<uint8_t>(SENodeSize->value());
    st.LabelOffset = static_cast<uint8_t>(SELabelOffset->value());
    st.AreaColor = fromQColor(AreaColor->color());
    st.NodeColor = fromQColor(NodeColor->color());
    st.LabelFont = m_font;
    st.ShowArrows = CBArrows->isChecked();
    st.ArrowLength = static_cast<uint8_t>(SEArrowLength->value());
    // 28 in the box becomes 0.28.
    st.ArrowAngle = SEArrowAngle->value() / 100.0;
    st.ShowQuestionMarks = CBQuestionMarks->isChecked();
    st.WorkHeight = SEWorkHeight->value();
    st.WorkWidth = SEWorkWidth->value();
    st.ShowPeopleCount = CBPeopleCount->isChecked();
    st.AutosaveMinutes = SEAutosave->value();
    // The signal goes out after every setting is written and before any renumbering.
    emit stored();
    // A closed scheme keeps its lists only until the next New or open.
    if (CBResetNumbers->isChecked() && m_scheme.DocumentOpen) ResetAllNumbers(m_scheme);
    accept();
}
