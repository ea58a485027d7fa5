/*
 * Lowers the soft file-size limit while the object lives and, only when lowering succeeded, puts
 * the saved soft value back on destruction.
 */
#include "support/fulldisk.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace quarztest {

FullDisk::FullDisk(qint64 limitBytes)
{
#ifdef Q_OS_UNIX
    // Ignored first, so that a write past the limit fails with EFBIG instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    if (getrlimit(RLIMIT_FSIZE, &lim) != 0)
        return;
    m_previous = lim.rlim_cur;
    lim.rlim_cur = rlim_t(limitBytes);
    m_active = setrlimit(RLIMIT_FSIZE, &lim) == 0;
#else
    Q_UNUSED(limitBytes);
#endif
}

FullDisk::~FullDisk()
{
#ifdef Q_OS_UNIX
    if (!m_active)
        return;
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &lim);
#endif
}

} // namespace quarztest
