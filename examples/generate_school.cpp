// Writes the example plan: a three-storey school whose classrooms empty into
// the corridors, down one staircase and out through two exits on the ground
// floor, with a drawn floor plan under every floor. Run it from the build
// folder: ./examples/generate_school ../examples/school.OVP
#include "model/edits.h"
#include "model/planfile.h"
#include "model/scheme.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <array>
#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PixelsPerMetre = 20;
constexpr int CorridorY = 370; // centre line of the corridor
constexpr int NorthWall = 340;
constexpr int SouthWall = 400;

class SchoolBuilder {
public:
    TPipeLine s;

    SchoolBuilder() {
        ResetScheme(s);
        s.SnapToGrid = false;
        s.FloorCount = 3;
    }

    int node(uint8_t floor, uint8_t kind, int x, int y, int people = 0, double f = 0.1) {
        s.ActiveFloor = floor;
        AddNode(s, kind, x, y);
        TNode& n = s.Nodes.back();
        n.People = people;
        n.ProjArea = f;
        n.Hover = false;
        return NodeCount(s);
    }

    // An area from `from` towards the exit; the length is the drawn distance
    // at the plan's scale unless given.
    void area(int from, int to, double width, uint8_t type, double length = -1) {
        const TNode& a = s.Nodes[static_cast<size_t>(from)];
        const TNode& b = s.Nodes[static_cast<size_t>(to)];
        if (length < 0) {
            const double metres = std::hypot(a.X - b.X, a.Y - b.Y) / PixelsPerMetre;
            length = std::round(metres * 2) / 2;
        }
        s.ActiveFloor = a.Floor;
        AddArea(s, from, to, length, width, type);
        s.Areas.back().Hover = false;
    }

    // A room: its people walk to the door, then through the doorway into the
    // corridor node `corridor`.
    void room(uint8_t floor, int doorX, bool north, int people, double f, int corridor) {
        const int wall = north ? NorthWall : SouthWall;
        const int inside = north ? wall - 120 : wall + 120;
        const int entry = node(floor, KindEntry, doorX, inside, people, f);
        const int door = node(floor, KindNode, doorX, wall);
        area(entry, door, 2.0, PathHorizontal);
        area(door, corridor, 0.9, PathDoorway, 0);
    }
};

// The shell of every floor: outer walls, corridor, rooms, staircase.
void drawShell(QPainter& p, const QString& title) {
    p.fillRect(0, 0, 1200, 720, Qt::white);
    p.fillRect(QRect(50, NorthWall, 950, SouthWall - NorthWall), QColor(246, 246, 240));
    QPen wall(QColor(90, 90, 90), 4);
    p.setPen(wall);
    p.drawRect(QRect(50, 100, 1100, 550));
    p.drawLine(50, NorthWall, 1000, NorthWall);
    p.drawLine(50, SouthWall, 1150, SouthWall);
    for (int x : {300, 550, 800}) {
        p.drawLine(x, 100, x, NorthWall);
        p.drawLine(x, SouthWall, x, 650);
    }
    p.drawLine(1000, 100, 1000, NorthWall);
    // Staircase: two flights with their steps.
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (int y = 130; y <= 280; y += 10) {
        p.drawLine(1010, y, 1070, y);
        p.drawLine(1080, y, 1140, y);
    }
    p.drawLine(1075, 130, 1075, 280);
    p.setPen(QColor(120, 120, 120));
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QPoint(50, 60), title);
    font.setPixelSize(14);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(50, NorthWall, 950, 60), Qt::AlignCenter, u"Коридор"_s);
    p.drawText(QRect(1000, 290, 150, 40), Qt::AlignCenter, u"Лестница"_s);
    // Scale bar: 10 m.
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawLine(50, 690, 50 + 10 * PixelsPerMetre, 690);
    for (int m : {0, 5, 10})
        p.drawLine(50 + m * PixelsPerMetre, 684, 50 + m * PixelsPerMetre, 696);
    p.drawText(QPoint(260, 695), u"10 м"_s);
}

void label(QPainter& p, QRect room, const QString& name) {
    p.setPen(QColor(120, 120, 120));
    p.drawText(room.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, name);
}

// Gaps in the walls where the doors are.
void door(QPainter& p, int x, int y, bool horizontalWall, int width = 18) {
    p.setPen(QPen(Qt::white, 6));
    if (horizontalWall)
        p.drawLine(x - width / 2, y, x + width / 2, y);
    else
        p.drawLine(x, y - width / 2, x, y + width / 2);
}

TBackground upperFloorPlan(int floor) {
    QImage image(1200, 720, QImage::Format_RGB32);
    QPainter p(&image);
    drawShell(p, u"План %1-го этажа"_s.arg(floor));
    const QString n = QString::number(floor);
    label(p, QRect(50, 100, 250, 240), u"Кабинет "_s + n + u"01"_s);
    label(p, QRect(300, 100, 250, 240), u"Кабинет "_s + n + u"02"_s);
    label(p, QRect(550, 100, 250, 240), u"Кабинет "_s + n + u"03"_s);
    label(p, QRect(800, 100, 200, 240), u"Кабинет "_s + n + u"04"_s);
    label(p, QRect(50, 400, 250, 250), u"Кабинет "_s + n + u"05"_s);
    label(p, QRect(300, 400, 250, 250), u"Кабинет "_s + n + u"06"_s);
    label(p, QRect(550, 400, 250, 250), u"Кабинет "_s + n + u"07"_s);
    label(p, QRect(800, 400, 350, 250), u"Учительская"_s);
    for (int x : {250, 500, 750, 950})
        door(p, x, NorthWall, true);
    for (int x : {250, 500, 750, 950})
        door(p, x, SouthWall, true);
    door(p, 1000, CorridorY, false, 50);
    return std::make_shared<const QImage>(image);
}

TBackground groundFloorPlan() {
    QImage image(1200, 720, QImage::Format_RGB32);
    QPainter p(&image);
    drawShell(p, u"План 1-го этажа"_s);
    // The gym takes two rooms' width.
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(300, 104, 300, NorthWall - 2);
    label(p, QRect(50, 100, 500, 240), u"Спортивный зал"_s);
    label(p, QRect(550, 100, 250, 240), u"Библиотека"_s);
    label(p, QRect(800, 100, 200, 240), u"Кабинет 104"_s);
    label(p, QRect(50, 400, 250, 250), u"Мастерская"_s);
    label(p, QRect(300, 400, 250, 250), u"Кабинет 106"_s);
    label(p, QRect(550, 400, 250, 250), u"Столовая"_s);
    label(p, QRect(800, 400, 350, 250), u"Вестибюль"_s);
    for (int x : {400, 750, 950})
        door(p, x, NorthWall, true);
    for (int x : {175, 400, 750})
        door(p, x, SouthWall, true, x == 750 ? 30 : 18);
    door(p, 950, SouthWall, true, 60);
    door(p, 1000, CorridorY, false, 50);
    door(p, 50, CorridorY, false, 40); // west exit
    door(p, 975, 650, true, 40);       // main exit
    p.setPen(QColor(200, 0, 0));
    p.drawText(QPoint(8, CorridorY - 26), u"Выход"_s);
    p.drawText(QPoint(950, 680), u"Главный выход"_s);
    return std::make_shared<const QImage>(image);
}

} // namespace

int main(int argc, char* argv[]) {
    // Text on the pictures needs fonts, and fonts need an application of
    // the GUI kind; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: generate_school PLAN.OVP\n", stderr);
        return 2;
    }
    SchoolBuilder b;
    TPipeLine& s = b.s;

    // Each floor's stair landing; the flights join the landings of
    // neighbouring floors, which lie apart so that both lines show.
    const std::array<QPoint, 4> landingAt = {QPoint(), QPoint(1120, 330), QPoint(1040, 250),
                                             QPoint(1120, 160)};
    std::array<int, 4> landing{};
    for (uint8_t floor : {uint8_t(3), uint8_t(2), uint8_t(1)})
        landing[floor] = b.node(floor, KindNode, landingAt[floor].x(), landingAt[floor].y());

    // Floors 3 and 2: seven classrooms and the staff room empty into the
    // corridor, which leads east to the staircase; the flight down starts
    // at the landing, where the people from above join.
    for (uint8_t floor : {uint8_t(3), uint8_t(2)}) {
        const int c250 = b.node(floor, KindNode, 250, CorridorY);
        const int c500 = b.node(floor, KindNode, 500, CorridorY);
        const int c750 = b.node(floor, KindNode, 750, CorridorY);
        const int c950 = b.node(floor, KindNode, 950, CorridorY);
        const int people = floor == 3 ? 25 : 28;
        b.room(floor, 250, true, people, 0.1, c250);
        b.room(floor, 250, false, people + 2, 0.1, c250);
        b.room(floor, 500, true, people + 1, 0.1, c500);
        b.room(floor, 500, false, people, 0.1, c500);
        b.room(floor, 750, true, people + 3, 0.1, c750);
        b.room(floor, 750, false, people - 1, 0.1, c750);
        b.room(floor, 950, true, 24, 0.1, c950);
        b.room(floor, 950, false, 9, 0.125, c950);
        b.area(c250, c500, 3.0, PathHorizontal);
        b.area(c500, c750, 3.0, PathHorizontal);
        b.area(c750, c950, 3.0, PathHorizontal);
        b.area(c950, landing[floor], 3.0, PathHorizontal);
        b.area(landing[floor], landing[floor - 1], 1.35, PathStairsDown, 10.5);
    }

    // Ground floor, east: the stairs, the library, a classroom and the
    // canteen meet in the vestibule before the main exit.
    const int c750 = b.node(1, KindNode, 750, CorridorY);
    const int c950 = b.node(1, KindNode, 950, CorridorY);
    const int hall = b.node(1, KindNode, 950, 520);
    const int mainDoor = b.node(1, KindNode, 975, 640);
    const int mainExit = b.node(1, KindExit, 975, 690);
    b.room(1, 750, true, 18, 0.1, c750);
    b.room(1, 750, false, 60, 0.125, c750);
    b.room(1, 950, true, 26, 0.1, c950);
    b.area(c750, c950, 3.0, PathHorizontal);
    b.area(landing[1], c950, 3.0, PathHorizontal);
    b.area(c950, hall, 3.0, PathHorizontal);
    b.area(hall, mainDoor, 4.0, PathHorizontal);
    b.area(mainDoor, mainExit, 1.2, PathDoorway, 0);

    // Ground floor, west: the gym and two workshops leave by the west exit.
    const int c175 = b.node(1, KindNode, 175, CorridorY);
    const int c400 = b.node(1, KindNode, 400, CorridorY);
    const int westDoor = b.node(1, KindNode, 60, CorridorY);
    const int westExit = b.node(1, KindExit, 20, CorridorY);
    b.room(1, 400, true, 56, 0.1, c400);
    b.room(1, 400, false, 24, 0.1, c400);
    b.room(1, 175, false, 15, 0.125, c175);
    b.area(c400, c175, 3.0, PathHorizontal);
    b.area(c175, westDoor, 3.0, PathHorizontal);
    b.area(westDoor, westExit, 1.2, PathDoorway, 0);

    s.Backgrounds[1] = groundFloorPlan();
    s.Backgrounds[2] = upperFloorPlan(2);
    s.Backgrounds[3] = upperFloorPlan(3);
    s.ActiveFloor = 1;
    s.Settings.DifferentArrivalTimes = true;

    QString error;
    if (!WritePlanFile(s, QString::fromLocal8Bit(argv[1]), u'.', error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%d nodes, %d areas, %d floors\n", NodeCount(s), AreaCount(s), s.FloorCount);
    return 0;
}
