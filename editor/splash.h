#pragma once
// The splash window shown while the program starts.

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

class TSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShowMilliseconds = 1500;

    TSplash();

    // Shows the window and processes events until the timer has fired or
    // the picture was clicked; then closes it.
    void showUntilDone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer m_timer;
    QEventLoop* m_loop = nullptr;
};
