// The plan file type as the desktop sees it: the shared-mime-info entry
// recognises plan files by name and by content, and the desktop entry offers
// the program for that type.
#include "model/cp1251.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString PlanType = u"application/x-evakplan-plan"_s;

QString Resource(const QString& name) {
    return QStringLiteral(EVAKPLAN_RESOURCES_DIR) + u'/' + name;
}

// The desktop entry's value of `key` in its main group.
QString DesktopValue(const QString& key) {
    const QString text = QString::fromUtf8(ReadFileBytes(Resource(u"evakplan.desktop"_s)));
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
    return {};
}

} // namespace

TEST(FileType, PlanFilesAreKnownByNameAndByContent) {
    // Qt reads the type definitions of every data folder; the system's own
    // types stay visible after ours.
    const QString data = TestTempDir() + u"/mimedata"_s;
    ASSERT_TRUE(QDir().mkpath(data + u"/mime/packages"_s));
    ASSERT_TRUE(QFile::copy(Resource(u"evakplan-mime.xml"_s),
                            data + u"/mime/packages/evakplan.xml"_s));
    const QByteArray system = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS",
            data.toLocal8Bit() + ':' + (system.isEmpty() ? "/usr/local/share:/usr/share" : system));

    const QByteArray plan = EncodeCp1251(u"v4\r\nКоличество узлов:\r\n0\r\n"_s);
    const QByteArray planLf = EncodeCp1251(u"v4\nКоличество узлов:\n0\n"_s);
    const QByteArray older = EncodeCp1251(u"Количество узлов:\r\n0\r\n"_s);
    const struct {
        const char* name;
        QByteArray content;
        bool isPlan;
    } cases[] = {
        {"school.OVP", plan, true},
        {"school.ovp", plan, true},
        {"Школа.Ovp", plan, true},
        {"plan-without-extension", plan, true},
        {"written-elsewhere", planLf, true},
        {"older-version", older, true},
        {"notes.txt", plan, false},
        {"starts-like-a-plan", "v4\r\nsomething else\r\n", false},
    };
    QMimeDatabase db;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TestTempDir() + u'/' + QString::fromUtf8(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.content));
        EXPECT_EQ(db.mimeTypeForFile(path).name() == PlanType, c.isPlan)
            << db.mimeTypeForFile(path).name().toStdString();
    }
    EXPECT_TRUE(db.mimeTypeForName(PlanType).inherits(u"text/plain"_s));
}

TEST(FileType, DesktopEntryOpensPlansWithTheProgram) {
    EXPECT_EQ(DesktopValue(u"MimeType"_s), PlanType + u';');
    EXPECT_EQ(DesktopValue(u"Exec"_s), u"evakplan %f"_s);
    EXPECT_EQ(DesktopValue(u"Icon"_s), u"evakplan"_s);
    EXPECT_TRUE(QFile::exists(Resource(u"icons/evakplan.svg"_s)));
}
