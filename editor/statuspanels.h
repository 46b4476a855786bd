#pragma once
// The panels of the main window's status bar: the five of the window's
// design and, after them, the zoom of the canvas.

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

class StatusPanels {
public:
    static constexpr int Count = 6;
    static constexpr int Zoom = 5;

    // Adds the panels (widths 550, 80, 65, 80, 50, 100) to `bar`.
    explicit StatusPanels(QStatusBar* bar);

    void setText(int panel, const QString& text);
    QString text(int panel) const;

private:
    std::array<QLabel*, Count> m_labels{};
};
