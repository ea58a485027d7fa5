#pragma once
// A full disk without root, inside the test process: while a FullDisk lives,
// every write that would make a file longer than the limit fails (EFBIG, the
// SIGXFSZ that would kill the process ignored), as writes on a full disk do.
#include <QtGlobal>

namespace quarztest {

class FullDisk
{
public:
    explicit FullDisk(qint64 limitBytes);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    // False where the system has no such limit (the test should skip).
    bool active() const { return m_active; }

private:
    bool m_active = false;
    quint64 m_previous = 0;
};

} // namespace quarztest
