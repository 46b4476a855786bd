// Reading a plan file: the whole file is parsed and checked into a new record
// first, and the open scheme is replaced only when everything (pictures too)
// was read, so a damaged file never leaves a half-read scheme behind.
#include "model/planfile.h"

#include "model/cp1251.h"
#include "model/numformat.h"
#include "model/picturefile.h"
#include "model/schemehost.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kNodeLines = 9;
constexpr int kOldNodeLines = 8;
constexpr int kAreaLines = 6;
constexpr int kLastPathType = PathRampUp;
constexpr int kLastMobility = MobilityM4;

struct PlanData {
    uint8_t FloorCount = 1;
    uint8_t ActiveFloor = 1;
    bool DifferentArrivalTimes = false;
    bool AccumulationTime = false;
    std::vector<TNode> Nodes;
    std::vector<TArea> Areas;
    std::array<TBackground, MaxFloors + 1> Backgrounds;
};

// Thrown inside this file only; `line` is the 1-based line of the fault.
struct FormatError {
    int line;
    QString text;
};

class PlanParser {
public:
    PlanParser(QStringView text, QChar sep) : m_sep(sep) {
        qsizetype pos = 0;
        while (pos < text.size()) {
            qsizetype end = text.indexOf(u'\n', pos);
            if (end < 0) end = text.size();
            QStringView line = text.mid(pos, end - pos);
            if (line.endsWith(u'\r')) line.chop(1);
            m_lines.push_back(line);
            pos = end + 1;
        }
    }

    PlanData parse() {
        PlanData d;
        const bool current = !m_lines.empty() && m_lines.front() == u"v4";
        if (current) next();
        const int nodeLines = current ? kNodeLines : kOldNodeLines;

        next(); // caption
        const int nodeCount = count(nodeLines, u"узлов"_s);
        next();
        const int areaCount = count(kAreaLines, u"участков"_s);
        next();
        const auto floors = integer(1, MaxFloors, u"количество этажей должно быть от 1 до 255."_s);
        d.FloorCount = static_cast<uint8_t>(floors);
        next();
        d.ActiveFloor = static_cast<uint8_t>(integer(
            1, floors, u"активный этаж должен быть от 1 до "_s + QString::number(floors) + u'.'));
        d.DifferentArrivalTimes = flag();
        next(); // caption

        const QString defaultNumber = DefaultNumber();
        d.Nodes.resize(static_cast<size_t>(nodeCount) + 1);
        for (int i = 1; i <= nodeCount; ++i) {
            TNode& n = d.Nodes[static_cast<size_t>(i)];
            n.Kind = static_cast<uint8_t>(
                integer(KindEntry, KindNode, u"тип узла должен быть 1, 2 или 3."_s));
            n.Floor = static_cast<uint8_t>(integer(
                1, floors, u"этаж узла должен быть от 1 до "_s + QString::number(floors) + u'.'));
            n.People = int32();
            n.ArrivalCount = int32();
            n.ProjArea = real();
            n.X = int32();
            n.Y = int32();
            const QStringView number = next();
            // Most nodes carry the default text; share one string for them.
            n.Number = number == defaultNumber ? defaultNumber : number.toString();
            if (current) {
                // Codes the program does not know mean "no restriction".
                const long long m = integer();
                n.Mobility = m >= 0 && m <= kLastMobility ? static_cast<uint8_t>(m) : 0;
            }
            n.SavedX = n.X;
            n.SavedY = n.Y;
        }

        next(); // caption
        d.Areas.resize(static_cast<size_t>(areaCount) + 1);
        for (int i = 1; i <= areaCount; ++i) {
            TArea& a = d.Areas[static_cast<size_t>(i)];
            a.Node1 = nodeIndex(nodeCount);
            a.Node2 = nodeIndex(nodeCount);
            if (a.Node2 == a.Node1)
                fail(u"участок соединяет узел "_s + QString::number(a.Node1) +
                     u" с самим собой."_s);
            a.Floor = static_cast<uint8_t>(
                integer(1, MaxFloors, u"этаж участка должен быть от 1 до 255."_s));
            a.Length = real();
            a.Width = real();
            a.PathType = static_cast<uint8_t>(integer(
                PathHorizontal, kLastPathType, u"тип пути участка должен быть от 1 до 6."_s));
        }
        d.AccumulationTime = flag();

        // Lines left over mean the counts in the header do not match the data.
        while (m_next < m_lines.size()) {
            if (!next().trimmed().isEmpty())
                fail(u"лишние строки после конца данных: количество узлов или участков "
                     u"не совпадает с данными."_s);
        }
        return d;
    }

private:
    [[noreturn]] void fail(const QString& text) const { throw FormatError{m_lineNo, text}; }

    QStringView next() {
        m_lineNo = static_cast<int>(m_next) + 1;
        if (m_next >= m_lines.size()) fail(u"неожиданный конец файла."_s);
        return m_lines[m_next++];
    }

    // An integer line: a number followed by anything, which is ignored.
    long long integer() {
        const std::optional<long long> v = ParseLeadingInteger(next());
        if (!v) fail(u"ожидалось целое число."_s);
        return *v;
    }

    // An integer line whose value must lie in [lo, hi]; else fails with `range`.
    long long integer(long long lo, long long hi, const QString& range) {
        const long long v = integer();
        if (v < lo || v > hi) fail(range);
        return v;
    }

    int32_t int32() {
        return static_cast<int32_t>(integer(std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max(),
                                            u"число слишком велико."_s));
    }

    double real() {
        const std::optional<double> v = ParseReal(next(), m_sep);
        if (!v) fail(u"ожидалось число."_s);
        return *v;
    }

    bool flag() { return next() == u"1"; }

    // A node or area count. Each element takes `linesEach` lines, so a count
    // the rest of the file cannot hold is refused before anything is allocated.
    int count(int linesEach, const QString& what) {
        const long long n = integer();
        if (n < 0) fail(u"количество "_s + what + u" не может быть отрицательным."_s);
        const auto left = static_cast<long long>(m_lines.size() - m_next);
        if (n > left / linesEach)
            fail(u"количество "_s + what + u" ("_s + QString::number(n) +
                 u") больше, чем содержит файл."_s);
        return static_cast<int>(n);
    }

    int32_t nodeIndex(int nodeCount) {
        const long long v = integer();
        if (v < 1 || v > nodeCount)
            fail(u"участок ссылается на несуществующий узел "_s + QString::number(v) + u'.');
        return static_cast<int32_t>(v);
    }

    QChar m_sep;
    std::vector<QStringView> m_lines;
    size_t m_next = 0;
    int m_lineNo = 0;
};

QString fileError(const QString& path, const QString& text) {
    return u"Ошибка чтения файла \""_s + path + u"\": "_s + text;
}

} // namespace

bool ReadPlanFile(TPipeLine& s, const QString& path, QChar sep, QString& error, bool pictures) {
    error.clear();
    RecoverInterruptedSave(path);
    QFile file(path);
    if (!file.exists()) {
        error = fileError(path, u"файл не найден."_s);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileError(path, u"не удалось открыть файл."_s);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = fileError(path, u"не удалось прочитать файл."_s);
        return false;
    }
    file.close();

    PlanData d;
    try {
        const QString text = DecodeCp1251(bytes);
        d = PlanParser(text, sep).parse();
    } catch (const FormatError& e) {
        error = fileError(path, u"строка "_s + QString::number(e.line) + u": "_s + e.text);
        return false;
    }

    for (int n = 1; pictures && n <= d.FloorCount; ++n) {
        const QString picturePath = PictureFilePath(path, n);
        // A plan named like a picture file must not be read as its own picture.
        if (picturePath == path || !QFileInfo::exists(picturePath)) continue;
        // Any format Qt reads; the pictures this program writes are BMP.
        TPictureRead picture = ReadPictureFile(picturePath);
        if (picture.status == TPictureRead::TooLarge) {
            error = fileError(picturePath, u"рисунок этажа "_s + QString::number(n) +
                                               PictureTooLargeText(picture.size));
            return false;
        }
        if (picture.status != TPictureRead::Ok) {
            error = fileError(picturePath,
                              u"не удалось прочитать рисунок этажа "_s + QString::number(n) + u'.');
            return false;
        }
        d.Backgrounds[static_cast<size_t>(n)] =
            std::make_shared<const QImage>(std::move(picture.image));
    }

    ClearDocument(s);
    s.Nodes = std::move(d.Nodes);
    s.Areas = std::move(d.Areas);
    s.FloorCount = d.FloorCount;
    s.ActiveFloor = d.ActiveFloor;
    s.Settings.DifferentArrivalTimes = d.DifferentArrivalTimes;
    s.Settings.AccumulationTime = d.AccumulationTime;
    s.Backgrounds = std::move(d.Backgrounds);
    s.FileName = path;
    if (s.Host) s.Host->documentReplaced();
    return true;
}
