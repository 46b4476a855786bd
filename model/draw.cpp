#include "model/draw.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// The labels of one set of results as placed for one way of drawing a floor.
struct TResultsLabels {
    struct Label {
        QRect box;    // scheme pixels
        int area = 0; // the area whose time it shows, or
        int exit = 0; // the exit whose latest arrival it shows
    };
    int floor = 0;
    qreal scale = 0;
    QFont font;
    int lineHeight = 0;
    int areaWidth = 0;
    std::vector<Label> labels;
    // The widths of the texts in `font`, kept for the next zoom: [area] and
    // [exit] (the design exit's in bold).
    std::vector<float> areaTextWidth;
    std::vector<float> exitTextWidth;
};

namespace {

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Lime(0, 255, 0);
const QColor SkyBlue(166, 202, 240);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
// The results on the plan.
const QColor FreeColour(0, 170, 0);
const QColor NearColour(255, 160, 0);
const QColor CongestedColour(220, 0, 0);
const QColor DesignMark(150, 0, 0);

// Emphasis is added to the packed 0x00BBGGRR integer, so it may carry from
// red into green; only the three colour bytes are kept.
QColor ToColor(TColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Circles and squares are given by their outer box with exclusive right and
// bottom edges; a one-pixel Qt outline of QRect(l, t, w, h) covers w + 1
// pixels, hence the - 1.
QRect OutlineBox(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

// How many device pixels a scheme pixel takes under the painter's transform.
qreal ScaleOf(const QPainter& p) {
    return p.worldTransform().m11();
}

// Shown smaller than 1:1, what cannot be made out any more is left out, which
// keeps a whole floor quick to paint: texts whose lines are lower than this
// many device pixels, and direction arrows shorter than this.
constexpr qreal kLeastTextHeight = 5;
constexpr qreal kLeastArrowLength = 4;

bool ArrowsShown(const TPipeLine& s, qreal scale) {
    return s.Settings.ShowArrows &&
           (scale >= 1 || s.Settings.ArrowLength * scale >= kLeastArrowLength);
}

void AreaLine(QPainter& painter, int x1, int y1, int x2, int y2, bool arrow,
              const TProgramSettings& cfg);

// Shown smaller than 1:1, a line thinner than a pixel of the device would
// break up: it is drawn one device pixel wide instead.
void KeepVisible(QPen& pen, int width, const QPainter& p) {
    const bool thin = width * ScaleOf(p) < 1;
    pen.setWidth(thin ? 1 : width);
    pen.setCosmetic(thin);
}

void SetPen(QPainter& p, const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine) {
    // Thousands of elements in a row take the same pen: it is made only
    // when it changes.
    const QPen& current = p.pen();
    const bool thin = width * ScaleOf(p) < 1;
    if (current.color() == colour && current.style() == style && current.isCosmetic() == thin &&
        current.width() == (thin ? 1 : width) && current.capStyle() == Qt::SquareCap &&
        current.joinStyle() == Qt::MiterJoin)
        return;
    QPen pen(colour, width, style, Qt::SquareCap, Qt::MiterJoin);
    KeepVisible(pen, width, p);
    p.setPen(pen);
}

void SetPenStyle(QPainter& p, Qt::PenStyle style) {
    QPen pen = p.pen();
    pen.setStyle(style);
    p.setPen(pen);
}

void SetPenColour(QPainter& p, const QColor& colour) {
    QPen pen = p.pen();
    pen.setColor(colour);
    p.setPen(pen);
}

// Laid-out label texts kept between paints: shaping the same few thousand
// numbers anew on every mouse move would be most of the cost of a repaint.
class TextCache {
public:
    const QStaticText& get(const QFont& font, const QString& text) {
        if (font != m_font || m_texts.size() >= MaxTexts) {
            m_texts.clear();
            m_font = font;
        }
        auto it = m_texts.constFind(text);
        if (it == m_texts.cend()) it = m_texts.insert(text, prepared(font, text));
        return *it;
    }

    static QStaticText prepared(const QFont& font, const QString& text) {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.prepare(QTransform(), font);
        return st;
    }

private:
    static constexpr qsizetype MaxTexts = 50000;
    QFont m_font;
    QHash<QString, QStaticText> m_texts;
};

TextCache& LabelTexts() {
    thread_local TextCache cache;
    return cache;
}

void ClosedSquare(QPainter& p, int left, int top, int right, int bottom) {
    const QPoint corners[] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    p.drawPolyline(corners, 5);
}

// What is painted: the floor, and in normal mode the window that is
// repainted (full mode culls nothing); without marks the editing state
// (selection, hover, the area being drawn, the selection rectangle) is left out.
struct View {
    bool all = true;
    QRect rect;
    int floor = 1;
    bool marks = true;
    const TResultsOverlay* results = nullptr;

    // Both ends lie beyond the same edge of the window widened by `margin`,
    // so nothing of the line, its arrow or its marks can show.
    bool lineOutside(QPoint a, QPoint b, int margin) const {
        if (all) return false;
        const int l = rect.left() - margin, r = rect.right() + margin;
        const int t = rect.top() - margin, bt = rect.bottom() + margin;
        return (a.x() < l && b.x() < l) || (a.x() > r && b.x() > r) || (a.y() < t && b.y() < t) ||
               (a.y() > bt && b.y() > bt);
    }
};

struct Painting {
    const TPipeLine& s;
    QPainter& p;
    View view;
    QFont labelFont;
    int labelHeight;
    QFont markFont;
    QStaticText mark;
    // What is left out below 1:1 (kLeastTextHeight, kLeastArrowLength).
    bool texts = true;
    bool arrows = true;
    qreal scale = 1;

    // The fonts are taken back from the painter, which resolves them for its
    // device; the prepared texts must match that resolved font.
    Painting(const TPipeLine& scheme, QPainter& painter, View v) : s(scheme), p(painter), view(v) {
        p.setFont(labelFontOf(scheme.Settings.LabelFont));
        labelFont = p.font();
        labelHeight = QFontMetrics(labelFont, p.device()).height();
        p.setFont(markFontOf(labelFont));
        markFont = p.font();
        mark = TextCache::prepared(markFont, u"?"_s);
        scale = ScaleOf(p);
        texts = scale >= 1 || labelHeight * scale >= kLeastTextHeight;
        arrows = ArrowsShown(s, scale);
    }

    void areaLine(QPoint a, QPoint b) {
        AreaLine(p, a.x(), a.y(), b.x(), b.y(), arrows, s.Settings);
    }

    // A circle in the box `r`. Under a zoom its box is put on whole device
    // pixels: the painter then draws it directly instead of as a path, which
    // makes the thousands of small circles of a floor shown whole quick.
    // Two device pixels or less across, a circle is a dot in its colour.
    void circle(const QRect& r) {
        if (scale == 1) {
            p.drawEllipse(r);
            return;
        }
        auto device = [this](int v) { return std::round(v * scale); };
        const qreal left = device(r.left()), top = device(r.top());
        const qreal right = device(r.left() + r.width()), bottom = device(r.top() + r.height());
        const QRectF box(QPointF(left, top) / scale, QPointF(right, bottom) / scale);
        if (right - left <= 2 && bottom - top <= 2)
            p.fillRect(box.adjusted(0, 0, 1 / scale, 1 / scale), p.pen().color());
        else
            p.drawEllipse(box);
    }

    // Text is placed by the top-left corner of its line, as labels are positioned.
    const QStaticText& label(const QString& text) const {
        return LabelTexts().get(labelFont, text);
    }

    static QFont labelFontOf(const TLabelFont& f) {
        QFont font(f.Name);
        font.setPixelSize(f.Height == 0 ? 12 : std::abs(f.Height));
        return font;
    }
    // The question mark keeps the face of the label font.
    static QFont markFontOf(const QFont& label) {
        QFont font(label);
        font.setPixelSize(13); // 10 points on a 96 dpi screen
        font.setBold(true);
        return font;
    }

    const TNode& node(int i) const { return s.Nodes[static_cast<size_t>(i)]; }
    QPoint at(int i) const { return QPoint(node(i).X, node(i).Y); }

    // Slack around an area's end points: half the widest pen, the arrow and
    // the question mark.
    int areaMargin() const {
        return (s.Settings.AreaWidth + 2) / 2 + 1 + s.Settings.ArrowLength + 10;
    }

    void background() {
        const TBackground& picture = s.Backgrounds[static_cast<size_t>(view.floor)];
        // Enlarged, a plan's lines would show as steps of its pixels.
        p.setRenderHint(QPainter::SmoothPixmapTransform, ScaleOf(p) > 1);
        if (view.all) {
            const QRect whole = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : p.window();
            p.fillRect(whole, White);
            if (picture) p.drawImage(QPoint(0, 0), *picture);
            return;
        }
        const bool covered =
            picture && !picture->hasAlphaChannel() && picture->rect().contains(view.rect);
        if (!covered) p.fillRect(view.rect, White);
        if (!picture) return;
        const QRect source = view.rect & picture->rect();
        if (!source.isEmpty()) p.drawImage(source.topLeft(), *picture, source);
    }

    // Areas that can be drawn at all: both ends exist and one is on this floor.
    bool areaOnFloor(const TArea& a) const {
        return IsNodeIndex(s, a.Node1) && IsNodeIndex(s, a.Node2) &&
               (node(a.Node1).Floor == view.floor || node(a.Node2).Floor == view.floor);
    }

    void areas() {
        const TProgramSettings& cfg = s.Settings;
        const int margin = areaMargin();
        for (size_t i = 1; i < s.Areas.size(); ++i) {
            const TArea& a = s.Areas[i];
            if (!areaOnFloor(a)) continue;
            // The results' pass draws the same line wider over it.
            if (resultOf(i)) continue;
            const QPoint p1 = at(a.Node1), p2 = at(a.Node2);
            if (view.lineOutside(p1, p2, margin)) continue;
            const bool hover = a.Hover && view.marks;
            QColor colour = hover ? ToColor(cfg.AreaColor + 70) : ToColor(cfg.AreaColor);
            const int f1 = node(a.Node1).Floor, f2 = node(a.Node2).Floor;
            // Stairs and ramps show where their other end lies: blue up, red down.
            if (f1 < f2) colour = f1 == view.floor ? Blue : Red;
            if (f1 > f2) colour = f1 == view.floor ? Red : Blue;
            SetPen(p, colour, hover ? cfg.AreaWidth + 2 : cfg.AreaWidth);
            areaLine(p1, p2);
            if (a.Length == 0 && cfg.ShowQuestionMarks) questionMark(p1, p2);
        }
    }

    static QPoint midpoint(QPoint a, QPoint b) {
        return QPoint(a.x() - (a.x() - b.x()) / 2, a.y() - (a.y() - b.y()) / 2);
    }

    // Drawn in the pen the area line left behind: its colour, width 1.
    void questionMark(QPoint p1, QPoint p2) {
        const QPoint m = midpoint(p1, p2);
        circle(OutlineBox(m.x() - 7, m.y() - 7, m.x() + 8, m.y() + 8));
        if (!texts) return;
        p.setFont(markFont);
        p.drawStaticText(m.x() - 3, m.y() - 7, mark);
    }

    void rubberLine() {
        if (!view.marks || s.AreaStartNode == 0 || !IsNodeIndex(s, s.AreaStartNode)) return;
        const TNode& start = node(s.AreaStartNode);
        SetPen(p, Lime, 1);
        const int target = NodeAtMouse(s, s.MouseX, s.MouseY);
        if (target != 0 && node(target).Floor == start.Floor) {
            areaLine(QPoint(start.X, start.Y), at(target));
        } else {
            // The canvas has put the mouse position on the grid already.
            SetPenStyle(p, Qt::DotLine);
            areaLine(QPoint(start.X, start.Y), QPoint(s.MouseX, s.MouseY));
        }
        SetPen(p, Black, 1);
    }

    // Entries and exits reach 8 and 10 pixels out, the selection square
    // half the node size plus 3, a hovered pen one pixel more.
    QRect nodeBox(const TNode& n) const {
        const int r = std::max(s.Settings.NodeSize / 2 + 5, 12);
        return QRect(n.X - r, n.Y - r, 2 * r + 1, 2 * r + 1);
    }

    QString peopleText(const TNode& n) const { return QString::number(n.People) + u" чел."_s; }
    bool showsPeople(const TNode& n) const {
        return n.Kind == KindEntry && s.Settings.ShowPeopleCount;
    }

    // A node is skipped only when neither its figure nor its texts reach into
    // the window; texts hang to the right and below, so a node left of or
    // above the window may still show them.
    bool nodeVisible(int i) const {
        if (view.all) return true;
        const TNode& n = node(i);
        if (view.rect.intersects(nodeBox(n))) return true;
        if (!texts) return false;
        const bool numbered = s.ShowNumbers, people = showsPeople(n);
        if (!numbered && !people) return false;
        const int off = s.Settings.LabelOffset;
        const int top = n.Y + off, bottom = top + 10 + labelHeight;
        const int left = n.X + off;
        if (bottom < view.rect.top() || top > view.rect.bottom() || left > view.rect.right())
            return false;
        qreal width = 0;
        if (numbered) width = label(NodeLabel(s, i)).size().width();
        if (people) width = std::max(width, label(peopleText(n)).size().width());
        return left + width >= view.rect.left();
    }

    void nodes() {
        const TProgramSettings& cfg = s.Settings;
        const int h = cfg.NodeSize / 2;
        const QColor labelColour = ToColor(cfg.LabelFont.Color);
        p.setFont(labelFont);
        for (int i = 1; i <= NodeCount(s); ++i) {
            const TNode& n = node(i);
            if (n.Floor != view.floor || !nodeVisible(i)) continue;
            const int x = n.X, y = n.Y;
            if (n.Hover && view.marks)
                SetPen(p, ToColor(cfg.NodeColor + 70), 2);
            else
                SetPen(p, ToColor(cfg.NodeColor), 1);
            if (n.Kind == KindEntry || n.Kind == KindExit) {
                const bool entry = n.Kind == KindEntry;
                SetPenColour(p, entry ? Blue : Red);
                circle(OutlineBox(x - 5, y - 5, x + 6, y + 6));
                if (entry) {
                    const QPoint arrow[] = {
                        {x - 8, y}, {x + 2, y}, {x - 1, y - 2}, {x - 1, y + 2}, {x + 2, y}};
                    p.drawPolyline(arrow, 5);
                } else {
                    const QPoint arrow[] = {
                        {x - 1, y}, {x + 10, y}, {x + 8, y - 2}, {x + 8, y + 2}, {x + 10, y}};
                    p.drawPolyline(arrow, 5);
                }
            } else if (n.Kind == KindNode) {
                circle(OutlineBox(x - h, y - h, x - h + cfg.NodeSize, y - h + cfg.NodeSize));
            }
            const bool people = showsPeople(n);
            if (texts && (people || s.ShowNumbers)) {
                const QPen figure = p.pen();
                p.setPen(labelColour);
                const int off = cfg.LabelOffset;
                if (people) p.drawStaticText(x + off, y + off + 10, label(peopleText(n)));
                if (s.ShowNumbers) p.drawStaticText(x + off, y + off, label(NodeLabel(s, i)));
                p.setPen(figure);
            }
            if (n.Selected && view.marks) {
                SetPen(p, Blue, 1, Qt::DotLine);
                ClosedSquare(p, x - h - 3, y - h - 3, x + h + 3, y + h + 3);
            }
        }
    }

    void marker(QPoint c) { p.drawRect(OutlineBox(c.x() - 3, c.y() - 3, c.x() + 3, c.y() + 3)); }

    void selectedAreas() {
        if (!view.marks) return;
        const int margin = areaMargin();
        p.setBrush(Blue);
        for (size_t i = 1; i < s.Areas.size(); ++i) {
            const TArea& a = s.Areas[i];
            if (!a.Selected || !areaOnFloor(a)) continue;
            const QPoint p1 = at(a.Node1), p2 = at(a.Node2);
            if (view.lineOutside(p1, p2, margin)) continue;
            const bool sameFloor = node(a.Node1).Floor == node(a.Node2).Floor;
            SetPen(p, sameFloor ? Blue : SkyBlue, 1, Qt::DotLine);
            marker(p1);
            p.drawLine(p1, p2);
            SetPenStyle(p, Qt::SolidLine);
            marker(p2);
            marker(midpoint(p1, p2));
        }
        p.setBrush(White);
    }

    void rubberBand() {
        if (!view.marks || !s.RubberBand) return;
        SetPen(p, Black, 1, Qt::DotLine);
        ClosedSquare(p, s.AnchorX, s.AnchorY, s.MouseX, s.MouseY);
        SetPen(p, Black, 1);
    }

    // --- the results of a calculation, a second pass over the scheme --------

    const TAreaResult* resultOf(size_t area) const {
        if (!view.results || area >= view.results->Areas.size()) return nullptr;
        const TAreaResult& r = view.results->Areas[area];
        return r.State == TAreaState::None ? nullptr : &r;
    }

    int resultWidth(const TArea& a, const TAreaResult& r) const {
        const int w = s.Settings.AreaWidth;
        return (r.Critical ? 2 * w + 4 : w + 2) + (a.Hover && view.marks ? 2 : 0);
    }

    // Every area that has results, over its plain line, in the colour of its
    // state; the path of the last flow to the design exit thicker.
    void resultLines() {
        if (!view.results) return;
        const TProgramSettings& cfg = s.Settings;
        const int margin = areaMargin() + cfg.AreaWidth + 4;
        for (size_t i = 1; i < s.Areas.size(); ++i) {
            const TArea& a = s.Areas[i];
            const TAreaResult* r = resultOf(i);
            if (!r || !areaOnFloor(a)) continue;
            const QPoint p1 = at(a.Node1), p2 = at(a.Node2);
            if (view.lineOutside(p1, p2, margin)) continue;
            SetPen(p, AreaStateColor(r->State), resultWidth(a, *r));
            areaLine(p1, p2);
            if (a.Length == 0 && cfg.ShowQuestionMarks) questionMark(p1, p2);
        }
    }

    static QRect boxFor(QPoint topLeft, qreal textWidth, int rows, int lineHeight) {
        return QRect(topLeft,
                     QSize(static_cast<int>(std::ceil(textWidth)) + 5, rows * lineHeight + 3));
    }

    QFont designFont() const {
        QFont bold(labelFont);
        bold.setBold(true);
        return bold;
    }
    QString designText() const {
        return view.results->Exits[static_cast<size_t>(view.results->DesignExit)].Label +
               u" (расчетное)"_s;
    }

    // Measured, not laid out: the scheme may hold thousands of texts that
    // the window never shows.
    void measureTexts(TResultsLabels& into) const {
        const TResultsOverlay& r = *view.results;
        const QFontMetricsF metrics(labelFont, p.device());
        into.areaTextWidth.assign(r.Areas.size(), 0);
        for (size_t i = 1; i < r.Areas.size(); ++i) {
            const TAreaResult& a = r.Areas[i];
            if (a.State == TAreaState::None) continue;
            qreal width = metrics.horizontalAdvance(a.TimeText);
            if (!a.DelayText.isEmpty())
                width = std::max(width, metrics.horizontalAdvance(a.DelayText));
            into.areaTextWidth[i] = static_cast<float>(width);
        }
        into.exitTextWidth.assign(r.Exits.size(), 0);
        for (size_t i = 1; i < r.Exits.size(); ++i) {
            if (r.Exits[i].Label.isEmpty()) continue;
            into.exitTextWidth[i] = static_cast<float>(
                static_cast<int>(i) == r.DesignExit
                    ? QFontMetricsF(designFont(), p.device()).horizontalAdvance(designText())
                    : metrics.horizontalAdvance(r.Exits[i].Label));
        }
    }

    // Where the labels of the results go on this floor, decided for the
    // whole floor at once and kept with the results, so that every part of
    // the window shows the same: the most telling first (the design exit,
    // the other exits, congested areas, areas close to congestion, the path
    // of the last flow, the others), each beside its point where it covers
    // none placed before. What finds no place shows in the hint and when
    // zoomed in.
    const std::vector<TResultsLabels::Label>& resultLayout() {
        std::shared_ptr<TResultsLabels>& kept = view.results->Labels;
        const TProgramSettings& cfg = s.Settings;
        if (kept && kept->floor == view.floor && kept->scale == scale && kept->font == labelFont &&
            kept->lineHeight == labelHeight && kept->areaWidth == cfg.AreaWidth)
            return kept->labels;

        auto fresh = std::make_shared<TResultsLabels>();
        fresh->floor = view.floor;
        fresh->scale = scale;
        fresh->font = labelFont;
        fresh->lineHeight = labelHeight;
        fresh->areaWidth = cfg.AreaWidth;
        const TResultsOverlay& r = *view.results;
        if (kept && kept->font == labelFont) {
            fresh->areaTextWidth = std::move(kept->areaTextWidth);
            fresh->exitTextWidth = std::move(kept->exitTextWidth);
        } else {
            measureTexts(*fresh);
        }

        // Each label may go to four places around its point, tried in turn:
        // an area's below right, above right, below left, above left; an
        // exit's above right first, then below right, above left, below left.
        struct Candidate {
            int rank;
            QPoint point; // the area's midpoint or the exit
            int gapX, gapY;
            QSize size;
            int area, exit;
            QRect box(int place) const {
                if (exit != 0) place ^= 1;
                const int x = place < 2 ? point.x() + gapX : point.x() - gapX - size.width();
                const int y = place % 2 == 0 ? point.y() + gapY : point.y() - gapY - size.height();
                return QRect(QPoint(x, y), size);
            }
        };
        auto sizeOf = [&](qreal textWidth, int rows) {
            return boxFor(QPoint(), textWidth, rows, labelHeight).size();
        };
        std::vector<Candidate> candidates;
        const int design = r.DesignExit;
        for (int i = 1; i <= NodeCount(s) && i < static_cast<int>(r.Exits.size()); ++i) {
            const TNode& n = node(i);
            if (n.Floor != view.floor || r.Exits[static_cast<size_t>(i)].Label.isEmpty()) continue;
            const QSize size = sizeOf(fresh->exitTextWidth[static_cast<size_t>(i)], 1);
            candidates.push_back({i == design ? 0 : 1, at(i), 12, 6, size, 0, i});
        }
        const int off = cfg.AreaWidth + 4;
        for (size_t i = 1; i < s.Areas.size(); ++i) {
            const TArea& a = s.Areas[i];
            const TAreaResult* res = resultOf(i);
            if (!res || !areaOnFloor(a)) continue;
            const int rank = res->State == TAreaState::Congested      ? 2
                             : res->State == TAreaState::NearCapacity ? 3
                             : res->Critical                          ? 4
                                                                      : 5;
            const QSize size = sizeOf(fresh->areaTextWidth[i], res->DelayText.isEmpty() ? 1 : 2);
            candidates.push_back(
                {rank, midpoint(at(a.Node1), at(a.Node2)), off, off, size, static_cast<int>(i), 0});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });

        // Taken cells of about six device pixels each.
        QRect bounds;
        for (const Candidate& c : candidates)
            for (int place = 0; place < 4; ++place)
                bounds |= c.box(place);
        const int cell = std::max(1, static_cast<int>(std::lround(6 / scale)));
        const int columns = bounds.width() / cell + 1, rows = bounds.height() / cell + 1;
        std::vector<bool> taken(static_cast<size_t>(columns) * static_cast<size_t>(rows), false);
        auto cells = [&](const QRect& b, auto&& each) {
            const int x0 = (b.left() - bounds.left()) / cell;
            const int x1 = (b.right() - bounds.left()) / cell;
            const int y0 = (b.top() - bounds.top()) / cell;
            const int y1 = (b.bottom() - bounds.top()) / cell;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (!each(taken[static_cast<size_t>(y) * static_cast<size_t>(columns) +
                                    static_cast<size_t>(x)]))
                        return false;
            return true;
        };
        for (const Candidate& c : candidates) {
            for (int place = 0; place < 4; ++place) {
                const QRect box = c.box(place);
                if (!cells(box, [](std::vector<bool>::reference cellTaken) { return !cellTaken; }))
                    continue;
                cells(box, [](std::vector<bool>::reference cellTaken) {
                    cellTaken = true;
                    return true;
                });
                fresh->labels.push_back({box, c.area, c.exit});
                break;
            }
        }
        kept = std::move(fresh);
        return kept->labels;
    }

    void designRing() {
        const int design = view.results->DesignExit;
        if (!IsNodeIndex(s, design) || node(design).Floor != view.floor) return;
        const QPoint c = at(design);
        SetPen(p, DesignMark, 2);
        p.setBrush(Qt::NoBrush);
        circle(OutlineBox(c.x() - 9, c.y() - 9, c.x() + 10, c.y() + 10));
        p.setBrush(White);
    }

    // The time (and delay) of every area beside its midpoint, the latest
    // arrival above every exit, the design exit ringed.
    void resultLabels() {
        if (!view.results) return;
        designRing();
        if (!texts) return;
        const TResultsOverlay& r = *view.results;
        // Placed labels never overlap, so they are drawn in any order: the
        // boxes of one colour at a time, then the texts.
        std::array<std::vector<QRect>, 5> boxes; // areas by state, exits, the design exit
        std::vector<const TResultsLabels::Label*> shown;
        for (const TResultsLabels::Label& l : resultLayout()) {
            if (!view.all && !l.box.intersects(view.rect)) continue;
            const size_t kind =
                l.area != 0 ? static_cast<size_t>(r.Areas[static_cast<size_t>(l.area)].State)
                : l.exit != r.DesignExit ? 0
                                         : 4;
            boxes[kind].push_back(l.box.adjusted(0, 0, -1, -1));
            shown.push_back(&l);
        }
        const QColor frames[] = {Red, AreaStateColor(TAreaState::Free),
                                 AreaStateColor(TAreaState::NearCapacity),
                                 AreaStateColor(TAreaState::Congested), DesignMark};
        for (size_t k = 0; k < boxes.size(); ++k) {
            if (boxes[k].empty()) continue;
            SetPen(p, frames[k], 1);
            p.drawRects(boxes[k].data(), static_cast<int>(boxes[k].size()));
        }
        p.setPen(Black);
        p.setFont(labelFont);
        std::optional<QPoint> designAt;
        for (const TResultsLabels::Label* l : shown) {
            const QPoint text = l->box.topLeft() + QPoint(3, 2);
            if (l->area != 0) {
                const TAreaResult& a = r.Areas[static_cast<size_t>(l->area)];
                p.drawStaticText(text, label(a.TimeText));
                if (!a.DelayText.isEmpty())
                    p.drawStaticText(text + QPoint(0, labelHeight), label(a.DelayText));
            } else if (l->exit != r.DesignExit) {
                p.drawStaticText(text, label(r.Exits[static_cast<size_t>(l->exit)].Label));
            } else {
                designAt = text;
            }
        }
        if (designAt) {
            p.setFont(designFont());
            p.drawStaticText(*designAt, TextCache::prepared(p.font(), designText()));
            p.setFont(labelFont);
        }
    }
};

} // namespace

std::optional<std::array<QPoint, 3>> AreaArrow(int x1, int y1, int x2, int y2, int arrowLength,
                                               double arrowAngle) {
    const int dx = x1 - x2, dy = y1 - y2;
    if (std::abs(dx) < arrowLength + 5 && std::abs(dy) < arrowLength + 5) return std::nullopt;
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const double d = len / 2 - arrowLength / 2;
    const QPoint tip(RoundEven(x2 + dx * d / len), RoundEven(y2 + dy * d / len));
    // The tip lies on the line, so the way back to (x1, y1) is the line's own direction.
    const double phi = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    auto corner = [&](double angle) {
        return tip + QPoint(RoundEven(arrowLength * std::cos(angle)),
                            RoundEven(arrowLength * std::sin(angle)));
    };
    return std::array<QPoint, 3>{tip, corner(phi + arrowAngle), corner(phi - arrowAngle)};
}

void DrawAreaLine(const TPipeLine& s, QPainter& painter, int x1, int y1, int x2, int y2) {
    AreaLine(painter, x1, y1, x2, y2, ArrowsShown(s, ScaleOf(painter)), s.Settings);
}

namespace {

void AreaLine(QPainter& painter, int x1, int y1, int x2, int y2, bool arrow,
              const TProgramSettings& cfg) {
    painter.drawLine(x1, y1, x2, y2);
    QPen pen = painter.pen();
    KeepVisible(pen, 1, painter);
    painter.setPen(pen);
    if (!arrow) return;
    const auto corners = AreaArrow(x1, y1, x2, y2, cfg.ArrowLength, cfg.ArrowAngle);
    if (corners) painter.drawPolygon(corners->data(), 3);
}

} // namespace

namespace {

void paintFloor(const TPipeLine& s, QPainter& painter, const View& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(White);
    if (!view.all) painter.setClipRect(view.rect, Qt::IntersectClip);
    Painting paint(s, painter, view);
    paint.background();
    paint.areas();
    paint.resultLines();
    paint.rubberLine();
    paint.nodes();
    paint.resultLabels();
    paint.selectedAreas();
    paint.rubberBand();
    painter.restore();
}

// Results are shown only over the document they were worked out for.
const TResultsOverlay* Current(const TPipeLine& s, const TResultsOverlay* results) {
    return results && results->Revision == s.Revision ? results : nullptr;
}

} // namespace

QRect FloorExtent(const TPipeLine& s, int floor) {
    QRect extent;
    if (floor >= 1 && floor <= MaxFloors)
        if (const TBackground& picture = s.Backgrounds[static_cast<size_t>(floor)]; picture)
            extent = picture->rect();
    const TProgramSettings& cfg = s.Settings;
    const QFontMetrics metrics(Painting::labelFontOf(cfg.LabelFont));
    // Figures and marks reach 12 pixels out; labels hang to the right and below.
    const int reach = std::max(cfg.NodeSize / 2 + 5, 12);
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& n = s.Nodes[static_cast<size_t>(i)];
        if (n.Floor != floor) continue;
        int right = reach, bottom = reach;
        if (s.ShowNumbers) {
            right = std::max(right, cfg.LabelOffset + metrics.horizontalAdvance(NodeLabel(s, i)));
            bottom = std::max(bottom, cfg.LabelOffset + metrics.height());
        }
        if (n.Kind == KindEntry && cfg.ShowPeopleCount) {
            const QString people = QString::number(n.People) + u" чел."_s;
            right = std::max(right, cfg.LabelOffset + metrics.horizontalAdvance(people));
            bottom = std::max(bottom, cfg.LabelOffset + 10 + metrics.height());
        }
        extent |= QRect(QPoint(n.X - reach, n.Y - reach), QPoint(n.X + right, n.Y + bottom));
    }
    const int half = cfg.AreaWidth / 2 + 2;
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        const TArea& a = s.Areas[i];
        if (!IsNodeIndex(s, a.Node1) || !IsNodeIndex(s, a.Node2)) continue;
        const TNode& n1 = s.Nodes[static_cast<size_t>(a.Node1)];
        const TNode& n2 = s.Nodes[static_cast<size_t>(a.Node2)];
        if (n1.Floor != floor && n2.Floor != floor) continue;
        for (const TNode* n : {&n1, &n2})
            extent |= QRect(n->X - half, n->Y - half, 2 * half + 1, 2 * half + 1);
    }
    return extent;
}

QColor AreaStateColor(TAreaState state) {
    switch (state) {
    case TAreaState::Free:
        return FreeColour;
    case TAreaState::NearCapacity:
        return NearColour;
    case TAreaState::Congested:
        return CongestedColour;
    case TAreaState::None:
        break;
    }
    return Black;
}

void DrawScheme(const TPipeLine& s, QPainter& painter, QRect visible, bool fullMode, int floor,
                const TResultsOverlay* results) {
    if (!s.DocumentOpen) return;
    View view;
    view.floor = floor == 0 ? s.ActiveFloor : floor;
    view.results = Current(s, results);
    if (!fullMode) {
        view.all = false;
        view.rect = visible;
    }
    paintFloor(s, painter, view);
}

QImage RenderFloorImage(const TPipeLine& s, int floor, const TResultsOverlay* results, QSize size) {
    const QSize work(s.Settings.WorkWidth, s.Settings.WorkHeight);
    QImage image(work.expandedTo(size), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(White);
    if (!s.DocumentOpen || floor < 1 || floor > MaxFloors) return image;
    QPainter painter(&image);
    View view;
    view.floor = floor;
    view.marks = false;
    view.results = Current(s, results);
    paintFloor(s, painter, view);
    return image;
}
