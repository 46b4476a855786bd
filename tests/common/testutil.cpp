/*
 * File and process helpers for the tests: fixture paths, whole-file reads and writes, one
 * temporary directory per process, and running a function in a forked child with a file-size
 * limit.
 */
#include "tests/common/testutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

QString FixturePath(const QString& name) {
    return QString::fromUtf8(EVAKPLAN_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QByteArray ReadFileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure.
    return f.write(bytes) == bytes.size();
}

QString TestTempDir() {
    // Static, so every call returns the same directory, created on first use and removed at
    // process exit.
    static QTemporaryDir dir;
    return dir.path();
}

int RunWithFileSizeLimit(long long fileSizeLimit, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // Exit code 100 reports that the limit could not be set.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
        // _exit: the child must not run the parent's exit handlers or tests.
        _exit(body());
    }
    int status = 0;
    // A wait failure and a child ended by a signal both give -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
