// Writing a plan file and its floor pictures, together as one transaction: a
// save that fails part-way leaves the previous plan and pictures as they were.
#include "model/planfile.h"

#include "model/bmpfile.h"
#include "model/cp1251.h"
#include "model/filetransaction.h"
#include "model/numformat.h"
#include "model/undo.h"

#include <QFileInfo>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

class PlanText {
public:
    explicit PlanText(QChar sep) : m_sep(sep) {}

    void reserve(qsizetype chars) { m_text.reserve(chars); }
    void line(const QString& text) {
        m_text += text;
        m_text += u"\r\n";
    }
    void line(long long v) { line(QString::number(v)); }
    void real(double v) { line(FormatGeneral(v, m_sep)); }
    void flag(bool v) { line(v ? u"1"_s : u"0"_s); }
    const QString& text() const { return m_text; }

private:
    QChar m_sep;
    QString m_text;
};

// A line break inside a node number would shift every later line of the file.
QString singleLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString planText(const TSnapshot& s, QChar sep) {
    const int nodeCount = static_cast<int>(s.Nodes.size()) - 1;
    const int areaCount = static_cast<int>(s.Areas.size()) - 1;
    PlanText out(sep);
    out.reserve(200 + 64 * qsizetype(nodeCount) + 40 * qsizetype(areaCount));
    out.line(u"v4"_s);
    out.line(u"Количество узлов:"_s);
    out.line(nodeCount);
    out.line(u"Количество участков:"_s);
    out.line(areaCount);
    out.line(u"Количество этажей:"_s);
    out.line(s.FloorCount);
    out.line(u"Активный этаж:"_s);
    out.line(s.ActiveFloor);
    out.flag(s.DifferentArrivalTimes);
    out.line(u"Данные по узлам:"_s);
    for (int i = 1; i <= nodeCount; ++i) {
        const TNodeData& n = s.Nodes[static_cast<size_t>(i)];
        out.line(n.Kind);
        out.line(n.Floor);
        out.line(n.People);
        out.line(n.ArrivalCount);
        out.real(n.ProjArea);
        out.line(n.X);
        out.line(n.Y);
        out.line(singleLine(n.Number));
        out.line(n.Mobility);
    }
    out.line(u"Данные по участкам:"_s);
    for (int i = 1; i <= areaCount; ++i) {
        const TAreaData& a = s.Areas[static_cast<size_t>(i)];
        out.line(a.Node1);
        out.line(a.Node2);
        out.line(a.Floor);
        out.real(a.Length);
        out.real(a.Width);
        out.line(a.PathType);
    }
    out.flag(s.AccumulationTime);
    return out.text();
}

// A real that is not a finite number cannot be read back: written, it would
// turn the plan into a file that no longer opens. Names the first such value.
QString notFinite(const TPipeLine& s) {
    for (int i = 1; i <= NodeCount(s); ++i)
        if (!std::isfinite(s.Nodes[static_cast<size_t>(i)].ProjArea))
            return u"Средняя площадь горизонтальной проекции человека в узле №"_s +
                   NodeLabel(s, i) + u" не является числом."_s;
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& a = s.Areas[static_cast<size_t>(i)];
        if (!std::isfinite(a.Length))
            return u"Длина участка №"_s + AreaLabel(s, a) + u" не является числом."_s;
        if (!std::isfinite(a.Width))
            return u"Ширина участка №"_s + AreaLabel(s, a) + u" не является числом."_s;
    }
    return {};
}

} // namespace

bool PreparePlanFiles(const TPipeLine& s, QChar sep, TPlanFiles& files, QString& error) {
    error.clear();
    if (const QString what = notFinite(s); !what.isEmpty()) {
        error = u"Ошибка сохранения проекта!\r\n"_s + what;
        return false;
    }
    files.Document = CaptureSnapshot(s);
    files.Separator = sep;
    return true;
}

// The pictures of floors that have none any more are removed with the save:
// left behind they would come back when the plan is opened again. Only files
// of the "<name>.im<n>" form are touched, never the plan itself.
bool StagePlanFiles(const TPlanFiles& files, const QString& path, FileTransaction& save,
                    const std::function<bool(int)>& keepPicture) {
    const std::vector<TBackground>& pictures = files.Document.Backgrounds;
    const int floors = static_cast<int>(pictures.size()) - 1;
    for (int n = 1; n <= floors; ++n) {
        const TBackground& picture = pictures[static_cast<size_t>(n)];
        if (!picture) continue;
        // A plan named like its own picture file would be overwritten by it.
        if (PictureFilePath(path, n) == path) return false;
        if (keepPicture && keepPicture(n)) continue;
        const QByteArray bmp = EncodeBmp32(*picture);
        if (bmp.isEmpty() || !save.write(PictureFilePath(path, n), bmp)) return false;
    }
    if (path.size() >= 4 && path[path.size() - 4] == u'.') {
        for (int n = 1; n <= MaxFloors; ++n) {
            const bool written = n <= floors && pictures[static_cast<size_t>(n)];
            const QString picturePath = PictureFilePath(path, n);
            if (!written && picturePath != path && QFileInfo::exists(picturePath))
                save.remove(picturePath);
        }
    }
    return save.write(path, EncodeCp1251(planText(files.Document, files.Separator)));
}

bool WritePlanFile(TPipeLine& s, const QString& path, QChar sep, QString& error) {
    TPlanFiles files;
    if (!PreparePlanFiles(s, sep, files, error)) return false;
    RecoverInterruptedSave(path);
    // The old plan keeps its old pictures until the new plan is in place.
    FileTransaction save(path);
    if (!StagePlanFiles(files, path, save) || !save.commit()) {
        error = PlanSaveErrorMessage();
        return false;
    }
    s.FileName = path;
    return true;
}
