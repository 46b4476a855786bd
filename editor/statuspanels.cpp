/*
 * Creates the six labels in index order, so a panel number given to setText or text is the label's
 * position in the bar, with panel 0 first.
 */
#include "editor/statuspanels.h"

#include <QLabel>
#include <QStatusBar>

StatusPanels::StatusPanels(QStatusBar* bar) {
    static constexpr std::array<int, Count> widths = {550, 80, 65, 80, 50, 100};
    for (int i = 0; i < Count; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The hint panel gives way first when the window is narrow; the
        // counters keep room for their text in any font.
        if (i == 0) {
            label->setMaximumWidth(widths[0]);
            label->setMinimumWidth(0);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            label->setMinimumWidth(widths[static_cast<size_t>(i)]);
        }
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        // Only panel 0 gets stretch 1, so spare width goes to it and the counters stay at their
        // minimums.
        bar->addWidget(label, i == 0 ? 1 : 0);
        m_labels[static_cast<size_t>(i)] = label;
    }
}

void StatusPanels::setText(int panel, const QString& text) {
    // at() throws std::out_of_range for a panel outside 0..5.
    m_labels.at(static_cast<size_t>(panel))->setText(text);
}

QString StatusPanels::text(int panel) const {
    return m_labels.at(static_cast<size_t>(panel))->text();
}
