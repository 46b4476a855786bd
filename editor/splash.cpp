/*
 * Shows a frameless splash picture centred on the primary screen and keeps the caller inside a
 * local event loop until a single-shot timer fires or the picture is clicked. The timer is set up
 * once in the constructor. showUntilDone points m_loop at its stack loop only while that loop
 * runs, which lets mousePressEvent quit it.
 */
#include "editor/splash.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

TSplash::TSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(u"TSplash"_s);
    setFixedSize(465, 249);
    setCursor(Qt::BusyCursor);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_timer.setSingleShot(true);
    m_timer.setInterval(ShowMilliseconds);
}

void TSplash::showUntilDone() {
    QEventLoop loop;
    // Cleared again after exec, since the loop is a local that dies with this call.
    m_loop = &loop;
    connect(&m_timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    show();
    m_timer.start();
    loop.exec();
    m_loop = nullptr;
    close();
}

void TSplash::mousePressEvent(QMouseEvent*) {
    // A click ends the wait at once.
    m_timer.stop();
    // m_loop is null outside showUntilDone, so a click then only stops the timer.
    if (m_loop) m_loop->quit();
}

void TSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    // Inset so the 2-pixel pen is not clipped at the widget's edges.
    p.drawRect(rect().adjusted(1, 1, -2, -2));

    // A small evacuation scheme: entries flowing through a node to the exit.
    const QColor green(0, 128, 0);
    p.setPen(QPen(green, 3));
    p.drawLine(60, 70, 150, 125);
    p.drawLine(60, 180, 150, 125);
    p.drawLine(150, 125, 250, 125);
    // The white fill lets each circle cover the line ends drawn before it.
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::blue, 2));
    p.drawEllipse(QPointF(60, 70), 8, 8);
    p.drawEllipse(QPointF(60, 180), 8, 8);
    p.setPen(QPen(green, 2));
    p.drawEllipse(QPointF(150, 125), 7, 7);
    p.setPen(QPen(Qt::red, 2));
    p.drawEllipse(QPointF(250, 125), 8, 8);
    p.drawLine(250, 125, 280, 125);
    p.drawLine(280, 125, 272, 119);
    p.drawLine(280, 125, 272, 131);

    QFont title = font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 100, 0));
    p.drawText(QRect(300, 70, 150, 50), Qt::AlignLeft | Qt::AlignVCenter, u"Ovelta"_s);
    QFont sub = font();
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(300, 118, 160, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               u"расчет времени эвакуации"_s);
    p.drawText(QRect(0, 215, width() - 16, 24), Qt::AlignRight | Qt::AlignVCenter, u"Версия 3.0"_s);
}
