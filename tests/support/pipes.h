#pragma once
// A named pipe (FIFO) for the tests that readers never block on one. Opening a
// pipe for reading waits for a writer: FinishesWithoutAWriter runs the read in
// another thread and, when it is still waiting after a few seconds, opens the
// pipe for writing to release it and reports the failure.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <future>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace quarztest {

class Pipe
{
public:
    explicit Pipe(const QString &name = QStringLiteral("pipe"))
    {
        m_path = m_dir.filePath(name);
#ifdef Q_OS_UNIX
        m_made = m_dir.isValid() && ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
#endif
    }
    bool made() const { return m_made; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_made = false;
};

inline bool FinishesWithoutAWriter(const QString &pipePath, std::function<void()> read)
{
    auto done = std::async(std::launch::async, std::move(read));
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    QFile writer(pipePath);
    if (writer.open(QIODevice::WriteOnly))
        writer.close();
    done.wait();
    return false;
}

inline bool FinishesWithoutAWriter(const Pipe &pipe, std::function<void()> read)
{
    return FinishesWithoutAWriter(pipe.path(), std::move(read));
}

} // namespace quarztest
