// Why a file could not be written: what the user can act on, else the system's reason.

#include "model/fileerror.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// Builds a folder, a plain file standing where a folder is expected, and a folder "locked" that
// holds a read-only file, then expects each path to give the message that names what stands in its
// way.
TEST(WriteFailureReason, NamesWhatStandsInTheWay) {
    const QString dir = QDir(TestTempDir()).filePath(u"reasons"_s);
    ASSERT_TRUE(QDir().mkpath(dir + u"/folder"_s));
    const QString file = dir + u"/file.rtf"_s;
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    const QString locked = dir + u"/locked"_s;
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(WriteFileBytes(locked + u"/old.rtf"_s, "x"));
    QFile::setPermissions(locked + u"/old.rtf"_s, QFile::ReadOwner);
    // The folder keeps read and search permission, so paths inside it can still be looked up;
    // without write permission old.rtf cannot be replaced and new.rtf cannot be created.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so the two cases marked needsPermissions would not fail
    // and are skipped.
    const bool root = geteuid() == 0; // root may write anywhere

    const struct {
        const char* what;
        QString path;
        QString want;
        bool needsPermissions = false;
    } cases[] = {
        {"missing folder", dir + u"/no/such/report.rtf"_s,
         u"Папка \""_s + dir + u"/no/such\" не существует."_s},
        {"a file in the folder's place", file + u"/report.rtf"_s,
         u"\""_s + file + u"\" не является папкой."_s},
        {"a folder in the file's place", dir + u"/folder"_s, u"На месте файла находится папка."_s},
        {"a file without write permission", locked + u"/old.rtf"_s,
         u"Нет прав на запись в этот файл."_s, true},
        {"a folder without write permission", locked + u"/new.rtf"_s,
         u"Нет прав на запись в папку \""_s + locked + u"\"."_s, true},
    };
    for (const auto& c : cases) {
        if (c.needsPermissions && root) continue;
        // The system text "Unknown error" never appears in these results, because a reason found
        // on the path replaces it.
        EXPECT_EQ(WriteFailureReason(c.path, u"Unknown error"_s), c.want) << c.what;
    }
    // Write permission goes back to the folder so that its entries can be deleted later.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(WriteFailureReason, OtherwiseTheSystemsReason) {
    // Nothing wrong on the surface: a full disk, for example.
    const QString path = QDir(TestTempDir()).filePath(u"fine.rtf"_s);
    // This is the C library's text for ENOSPC in the local 8-bit encoding, in whatever language
    // the locale uses.
    const QString ownWords = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const struct {
        const char* what;
        QString system;
        QString want;
    } cases[] = {
        // Qt's own English words for the common codes give way to the C library's.
        {"fixed text of Qt", u"No space left on device"_s, u"Причина: "_s + ownWords + u"."_s},
        {"the C library's text as it is", u"File name too long "_s,
         u"Причина: File name too long."_s},
        {"no reason given", QString(), u"Причина неизвестна."_s},
    };
    // Each result is "Причина: " plus the system text without trailing blanks plus a period, as
    // the second case shows; a null text gives "Причина неизвестна." instead.
    for (const auto& c : cases)
        EXPECT_EQ(WriteFailureReason(path, c.system), c.want) << c.what;
}
