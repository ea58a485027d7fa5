#include "support/cliprocess.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace quarztest {

namespace {

// Without "--program-folder" the program works in the folder of its own file.
// A test runs it from a link in a temporary folder, so that its error log and
// parameter files never land beside the built programs.
QString ProgramInOwnFolder(const QTemporaryDir &dir)
{
    const std::filesystem::path built(QStringLiteral(QUARZ_CLI).toStdString());
    const std::filesystem::path linked(QDir(dir.path()).filePath(QStringLiteral("quarzandiro-cli")).toStdString());
    std::error_code ec;
    std::filesystem::create_hard_link(built, linked, ec);
    if (ec)
        std::filesystem::copy_file(built, linked, ec);
    return ec ? QString() : QString::fromStdString(linked.string());
}

} // namespace

CliRun RunCli(const QStringList &args, const QString &workingDir)
{
    QTemporaryDir programDir;
    QString program = QStringLiteral(QUARZ_CLI);
    if (!args.contains(QStringLiteral("--program-folder")) && programDir.isValid()) {
        const QString own = ProgramInOwnFolder(programDir);
        if (!own.isEmpty())
            program = own;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    CliRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace quarztest
