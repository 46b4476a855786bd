// The report to hand in: title, initial data, floor schemes, the full
// derivation, results; page numbers in the footer.

#include "report/documentreport.h"

#include "model/draw.h"
#include "report/cptext.h"
#include "report/reportflows.h"
#include "report/reports.h"
#include "report/reportwriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A4 less the margins of the header: the width and height text can take.
constexpr int kTextWidth = 11906 - 1701 - 850;
constexpr int kTextHeight = 16838 - 1134 - 1134;
// A picture leaves room on its page for its title.
constexpr int kPictureHeight = kTextHeight - 1000;
// A pixel is 15 twips on a screen of 96 dots per inch.
constexpr double kMaxTwipsPerPixel = 2 * 15;
// White kept around what is drawn on a floor.
constexpr int kPictureMargin = 10;

const QByteArrayView kFooter =
    "{\\footer\\pard\\plain\\qc\\fs20\\f1 Страница {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}} "
    "из {\\field{\\*\\fldinst NUMPAGES }{\\fldrslt 1}}\\par}"_cp;

// Opens the cell paragraphs of a table row, as the summary report does.
constexpr QByteArrayView kCells = "{\\pard\\intbl\\qc\\fs20 ";

// The part of a white RGB32 image where anything else is drawn; empty when
// nothing is.
QRect drawnRect(const QImage& image) {
    constexpr QRgb white = 0xFFFFFFFF;
    int top = -1, bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && line[first] == white)
            ++first;
        if (first == image.width()) continue;
        int last = image.width() - 1;
        while (line[last] == white)
            --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The part of `image` a floor's picture keeps: what is drawn, with a margin.
QRect keptRect(const QImage& image) {
    const QRect drawn = drawnRect(image);
    if (drawn.isEmpty()) return image.rect();
    return drawn.adjusted(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin) &
           image.rect();
}

// A floor's picture as PNG bytes, with its size; nothing when the work area
// cannot be allocated.
struct FloorPng {
    QByteArray png;
    QSize size;
};

QByteArray pngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QImageWriter writer(&buffer, "png");
    // Light compression: about a tenth larger than the default, and a fair
    // part faster for a large work area.
    writer.setQuality(80);
    if (!writer.write(image)) return {};
    return png;
}

// A table's row definitions: the header row is repeated on every page the
// table runs over.
struct TableRows {
    TableRows(int count)
        : headerStart("\\trowd\\trhdr" + RtfTableRowStart(count, 30).mid(6)),
          headerEnd("{\\trhdr" + RtfTableRow(count, 30).mid(1)), start(RtfTableRowStart(count, 10)),
          end(RtfTableRow(count, 10)) {}
    QByteArray headerStart, headerEnd, start, end;
};

FloorPng floorPng(const TPipeLine& s, int floor) {
    const QImage whole = RenderFloorImage(s, floor);
    if (whole.isNull()) return {};
    const QRect kept = keptRect(whole);
    // The kept part in place, without copying a picture of many megabytes.
    const QImage part(whole.constScanLine(kept.top()) + kept.left() * 4, kept.width(),
                      kept.height(), whole.bytesPerLine(), whole.format());
    return {pngBytes(part), kept.size()};
}

class DocumentReport : ReportWriter {
public:
    DocumentReport(const TPipeLine& s, QChar sep, const TDocumentInfo& info)
        : ReportWriter(s, sep), m_info(info) {}

    QByteArray build() {
        // The derivation's body goes in whole.
        const QByteArray full = BuildFullReport(m_s, m_sep);
        const QByteArray header = RtfHeaderWithFooter(kFooter);
        const qsizetype fullHeader = RtfHeader().size();
        const QByteArrayView body =
            QByteArrayView(full).sliced(fullHeader, full.size() - fullHeader - 1);

        // The pictures first, so that the document's room is known before the
        // megabytes of their hex go in.
        std::vector<std::pair<int, FloorPng>> pictures;
        qsizetype pictureBytes = 0;
        for (int floor : FloorsWithNodes(m_s)) {
            pictures.emplace_back(floor, floorPng(m_s, floor));
            pictureBytes += pictures.back().second.png.size() * 129 / 64 + 512;
        }

        m_out.reserve(header.size() + body.size() + pictureBytes + 256 * AreaCount(m_s) +
                      64 * NodeCount(m_s) + 4096);
        m_out.append(header);
        title();
        initialData();
        for (const auto& [floor, png] : pictures)
            picture(floor, png);
        para("qc\\b\\pagebb", "fs28", "Расчет времени эвакуации\\par"_cp);
        m_out.append(RtfEndParagraph());
        m_out.append(body);
        // The derivation's last sentence has no paragraph end of its own.
        m_out.append(RtfEndParagraph());
        results();
        m_out.append(RtfClose());
        return m_out.take();
    }

private:
    void field(QByteArrayView label, const QString& value) {
        AppendParagraphOpen(m_out, "ql", "fs26", "f1");
        AppendPieces(m_out, "{\\b ", label, "} ");
        if (value.trimmed().isEmpty())
            m_out.append("________________________________________");
        else
            AppendPieces(m_out, RtfText{value});
        m_out.append("\\par}");
    }

    void title() {
        for (int i = 0; i < 6; ++i)
            m_out.append(RtfEndParagraph());
        para("qc\\b", "fs36", "Расчет времени эвакуации людей\\par"_cp);
        m_out.append(RtfEndParagraph());
        m_out.append(RtfEndParagraph());
        field("Объект:"_cp, m_info.Object);
        field("Исполнитель:"_cp, m_info.Author);
        field("Дата и время расчета:"_cp, m_info.Time.toString(u"dd.MM.yyyy HH:mm"_s));
        if (!m_s.FileName.isEmpty() && m_s.FileName != NewFileName())
            field("Файл плана:"_cp, QFileInfo(m_s.FileName).fileName());
        field("Программа:"_cp, u"evakplan "_s + QStringLiteral(EVAKPLAN_VERSION));
        field("Методика:"_cp, u"ГОСТ 12.1.004-91, приложение 2"_s);
        para("ql\\b", "fs26", "Параметры расчета:\\par"_cp);
        const TProgramSettings& st = m_s.Settings;
        para("ql", "fs24", "- округление чисел при расчете до "_cp, RtfInteger(st.Precision),
             "-го знака после запятой;\\par"_cp);
        para("ql", "fs24", "- различное время подхода к точке слияния потоков: "_cp,
             st.DifferentArrivalTimes ? "учитывается;\\par"_cp : "не учитывается;\\par"_cp);
        para("ql", "fs24", "- время скопления: "_cp,
             st.AccumulationTime ? "рассчитывается.\\par"_cp : "не рассчитывается.\\par"_cp);
    }

    void headerRow(const TableRows& rows, QByteArrayView cells) {
        AppendPieces(m_out, rows.headerStart, kCells, "\\b ", cells, "}", rows.headerEnd);
    }

    void initialData() {
        para("qc\\b\\pagebb", "fs28", "Исходные данные\\par"_cp);
        m_out.append(RtfEndParagraph());

        long long people = 0;
        int entries = 0;
        para("ql", "fs24", "Входы (места начала движения людей):\\par"_cp);
        const TableRows rows(5);
        headerRow(rows, "Вход\\cell Этаж\\cell Количество людей, чел.\\cell f, м{\\super "
                        "2}\\cell Группа мобильности\\cell"_cp);
        for (int i = 1; i <= NodeCount(m_s); ++i) {
            const TNode& node = m_s.Nodes[static_cast<size_t>(i)];
            if (node.Kind != KindEntry) continue;
            ++entries;
            people += node.People;
            AppendPieces(m_out, rows.start, kCells, RtfText{NodeLabel(m_s, i)}, "\\cell ",
                         RtfInteger(node.Floor), "\\cell ", RtfInteger(node.People), "\\cell ",
                         n(node.ProjArea), "\\cell ", RtfText{MobilityText(node)}, "\\cell}",
                         rows.end);
        }
        m_out.append(RtfTableEnd());
        m_out.append(RtfEndParagraph());

        para("ql", "fs24", "Участки:\\par"_cp);
        headerRow(rows,
                  "Участок\\cell Тип пути\\cell Длина, м\\cell Ширина, м\\cell Этаж\\cell"_cp);
        for (int i = 1; i <= AreaCount(m_s); ++i) {
            const TArea& a = m_s.Areas[static_cast<size_t>(i)];
            AppendPieces(m_out, rows.start, kCells, RtfText{AreaLabel(m_s, a)}, "\\cell ",
                         pathName(a.PathType), "\\cell ", n(a.Length), "\\cell ", n(a.Width),
                         "\\cell ");
            areaFloors(a);
            AppendPieces(m_out, "\\cell}", rows.end);
        }
        m_out.append(RtfTableEnd());
        m_out.append(RtfEndParagraph());

        para("ql", "fs24", "Всего: людей - "_cp, RtfInteger(people), ", входов - "_cp,
             RtfInteger(entries), ", участков - "_cp, RtfInteger(AreaCount(m_s)), ", этажей - "_cp,
             RtfInteger(m_s.FloorCount), ".\\par");
    }

    // The floor of an area's ends; "1-2" for stairs and ramps between floors.
    void areaFloors(const TArea& a) {
        const bool known = IsNodeIndex(m_s, a.Node1) && IsNodeIndex(m_s, a.Node2);
        if (!known) return;
        const int f1 = m_s.Nodes[static_cast<size_t>(a.Node1)].Floor;
        const int f2 = m_s.Nodes[static_cast<size_t>(a.Node2)].Floor;
        m_out.append(RtfInteger(std::min(f1, f2)));
        if (f1 != f2) AppendPieces(m_out, "-", RtfInteger(std::max(f1, f2)));
    }

    void picture(int floor, const FloorPng& picture) {
        para("qc\\b\\keepn\\pagebb", "fs28", "Схема эвакуации, этаж №"_cp, RtfInteger(floor),
             "\\par");
        const QByteArray& png = picture.png;
        const QSize image = picture.size;
        if (png.isEmpty()) {
            para("qc", "fs24", "(схему этажа не удалось построить: недостаточно памяти)\\par"_cp);
            return;
        }
        // Scaled to the text width, or to the page's height when it is tall;
        // a floor with little on it is not blown up past twice its size on
        // a screen.
        double scale = static_cast<double>(kTextWidth) / image.width();
        scale = std::min(scale, static_cast<double>(kPictureHeight) / image.height());
        scale = std::min(scale, kMaxTwipsPerPixel);
        const int width = static_cast<int>(std::lround(image.width() * scale));
        const int height = static_cast<int>(std::lround(image.height() * scale));
        m_out.append("{\\pard\\qc ");
        AppendPngPicture(m_out, png, image.width(), image.height(), width, height);
        m_out.append("\\par}");
    }

    void results() {
        m_out.append(RtfEndParagraph());
        para("qc\\b\\keepn", "fs28", "Результаты\\par"_cp);
        m_out.append(RtfEndParagraph());
        para("ql", "fs24", "Время прибытия потоков к выходам:\\par"_cp);

        double latest = 0;
        for (const TNode& node : m_s.Nodes)
            if (node.Kind == KindExit)
                for (int k = 1; k <= node.ArrivalCount && k < static_cast<int>(node.Arr.size());
                     ++k)
                    latest = std::max(latest, node.Arr[static_cast<size_t>(k)].ArrTotalTime);

        const TableRows rows(3);
        headerRow(rows, "Выход\\cell Этаж\\cell Время прибытия, мин.\\cell"_cp);
        for (int i = 1; i <= NodeCount(m_s); ++i) {
            const TNode& node = m_s.Nodes[static_cast<size_t>(i)];
            if (node.Kind != KindExit) continue;
            const int arrivals = std::min<int>(node.ArrivalCount, int(node.Arr.size()) - 1);
            for (int k = 1; k <= std::max(arrivals, 1); ++k) {
                AppendPieces(m_out, rows.start, kCells, RtfText{NodeLabel(m_s, i)}, "\\cell ",
                             RtfInteger(node.Floor), "\\cell ");
                if (arrivals < 1) {
                    m_out.append("-");
                } else {
                    const double t = node.Arr[static_cast<size_t>(k)].ArrTotalTime;
                    // The arrival the design time is taken from.
                    if (t == latest)
                        AppendPieces(m_out, "{\\b ", n(t), "}");
                    else
                        AppendPieces(m_out, n(t));
                }
                AppendPieces(m_out, "\\cell}", rows.end);
            }
        }
        m_out.append(RtfTableEnd());
        m_out.append(RtfEndParagraph());

        const double tp = static_cast<double>(m_s.DesignTime);
        para("ql", "fs26", "Расчетное время эвакуации t{\\sub p} = "_cp, "{\\b ", n(tp),
             " мин. (или "_cp, MinutesSecondsText(m_s.DesignTime), ")}.\\par");
    }

    const TDocumentInfo& m_info;
};

} // namespace

QString DocumentObjectFor(const TProgramSettings& settings, const QString& planFile) {
    const QString& given = settings.ReportObjectPlan;
    // The command line may name the plan by a relative path.
    const bool samePlan = given == planFile || (!given.isEmpty() && !planFile.isEmpty() &&
                                                QFileInfo(given).absoluteFilePath() ==
                                                    QFileInfo(planFile).absoluteFilePath());
    if (!settings.ReportObject.trimmed().isEmpty() && samePlan) return settings.ReportObject;
    if (planFile.isEmpty() || planFile == NewFileName()) return {};
    return QFileInfo(planFile).completeBaseName();
}

std::vector<int> FloorsWithNodes(const TPipeLine& s) {
    std::vector<bool> used(MaxFloors + 1, false);
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        used[s.Nodes[i].Floor] = true;
    std::vector<int> floors;
    for (int f = 1; f <= MaxFloors; ++f)
        if (used[static_cast<size_t>(f)]) floors.push_back(f);
    return floors;
}

QImage DocumentFloorPicture(const TPipeLine& s, int floor) {
    const QImage image = RenderFloorImage(s, floor);
    return image.isNull() ? image : image.copy(keptRect(image));
}

QByteArray BuildDocumentReport(const TPipeLine& s, QChar sep, const TDocumentInfo& info) {
    return DocumentReport(s, sep, info).build();
}
