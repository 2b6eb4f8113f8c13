#pragma once
// For its lifetime the calling thread meets the file system's permission checks
// as any user does, so that tests see a file they may not read, or a rename a
// sticky folder refuses, even when they run as root (as CI does): the thread
// gives up the capabilities that override those checks (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER) from its effective set and takes them back
// at the end (they stay in its permitted set). Other threads keep theirs. For a
// user without them nothing changes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace testsupport {

class FileAccessAsUser {
public:
    FileAccessAsUser() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;  // this thread
        if (::syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_old[0], m_old[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[capability / 32].effective &= ~(std::uint32_t{1} << (capability % 32));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FileAccessAsUser() {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_old);
    }
    FileAccessAsUser(const FileAccessAsUser&) = delete;
    FileAccessAsUser& operator=(const FileAccessAsUser&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_old[2]{};
    bool m_lowered = false;
};

}  // namespace testsupport
