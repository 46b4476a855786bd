#include "cli/cli.h"

#include <cstdio>

bool IsCommandLine(const QStringList& args) {
    return args.contains(QStringLiteral("--calculate")) || args.contains(QStringLiteral("--help"));
}

int RunCommandLine(const QStringList&) {
    std::fputs("evakplan: the command line is not available yet\n", stderr);
    return 1;
}
