// A child process for the tests of the whole-file writer: writes TARGET from
// SOURCE through WriteFileWhole, optionally under a file-size limit (a full
// disk without root: writes past the limit fail with EFBIG instead of killing
// the process), with QSaveFile refused, or forever alternating two sources
// until killed.
//
//   quarz_writefile [--limit BYTES] [--refuse-savefile] TARGET SOURCE [SOURCE2 --loop]
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

#include "platform/filewrite.h"

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool loop = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--limit") && !args.isEmpty()) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{};
            getrlimit(RLIMIT_FSIZE, &lim);
            lim.rlim_cur = rlim_t(args.takeFirst().toLongLong());
            if (setrlimit(RLIMIT_FSIZE, &lim) != 0)
                return 3;
        } else if (opt == QLatin1String("--refuse-savefile")) {
            SetSaveFileRefusedForTests(true);
        } else if (opt == QLatin1String("--loop")) {
            loop = true;
        } else {
            return 2;
        }
    }
    if (args.size() < 2)
        return 2;
    QList<QByteArray> contents;
    for (int i = 1; i < args.size(); ++i)
        contents.append(readAll(args[i]));
    for (qsizetype n = 0;; ++n) {
        const WriteResult r = WriteFileWhole(args[0], contents[n % contents.size()]);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.error.toLocal8Bit().constData());
            return 1;
        }
        if (!loop)
            return 0;
        if (n == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
