#pragma once
// Name lookups of the caller-ID server client (logs/firebird_server_reach.h)
// as a test arranges them, through ScopedTestNameLookup:
//
// - a name server that never answers: a UDP socket of this machine that takes
//   every query and answers none. The lookup is the system's own getaddrinfo,
//   with the resolver of the thread that looks up pointed at that socket (and
//   at nothing else), with the usual waits (4 s, 2 attempts), so that a name
//   the hosts file does not know waits as it would for a real name server
//   that stopped answering;
// - names given their addresses here, in the order given (a name whose first
//   address is silent, say).
//
// Any other lookup is the system's. Header only.
#include "logs/firebird_server_reach.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <resolv.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A name server of this machine that takes every query and answers none.
class SilentNameServer {
public:
    SilentNameServer() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        ready = true;
        m_thread = std::thread([this] {
            char packet[1500];
            while (!m_stop) {
                pollfd incoming{m_fd, POLLIN, 0};
                if (::poll(&incoming, 1, 20) > 0 && ::recv(m_fd, packet, sizeof packet, 0) > 0)
                    ++queries;
            }
        });
    }
    ~SilentNameServer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    bool ready = false;
    sockaddr_in address{};
    std::atomic<int> queries{0};  // taken so far

private:
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// What the test's lookup answers; read by the lookup's thread.
struct TestNameLookupPlan {
    bool useNameServer = false;
    sockaddr_in nameServer{};
    std::map<std::string, std::vector<std::string>> addresses;  // name -> addresses in numbers
};

inline std::mutex& TestNameLookupLock() {
    static std::mutex lock;
    return lock;
}

inline TestNameLookupPlan& CurrentTestNameLookupPlan() {
    static TestNameLookupPlan plan;
    return plan;
}

inline int TestNameLookup(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    TestNameLookupPlan plan;
    {
        const std::lock_guard<std::mutex> guard(TestNameLookupLock());
        plan = CurrentTestNameLookupPlan();
    }
    const auto given = node ? plan.addresses.find(node) : plan.addresses.end();
    if (given != plan.addresses.end()) {
        // Each address's own list, joined in the order given.
        addrinfo* first = nullptr;
        addrinfo** tail = &first;
        for (const std::string& address : given->second) {
            addrinfo* found = nullptr;
            const int looked = ::getaddrinfo(address.c_str(), service, hints, &found);
            if (looked != 0) {
                if (first)
                    ::freeaddrinfo(first);
                return looked;
            }
            *tail = found;
            while (*tail)
                tail = &(*tail)->ai_next;
        }
        *result = first;
        return first ? 0 : EAI_NONAME;
    }
    if (plan.useNameServer) {
        // This thread's resolver asks the silent server only, and keeps to that.
        res_init();
        _res.nscount = 1;
        _res.nsaddr_list[0] = plan.nameServer;
        _res.retrans = 4;
        _res.retry = 2;
        _res.options |= RES_NORELOAD;
    }
    return ::getaddrinfo(node, service, hints, result);
}

// Puts the test's lookup in front of the client's while it lives.
class ScopedTestNameLookup {
public:
    explicit ScopedTestNameLookup(TestNameLookupPlan plan) {
        {
            const std::lock_guard<std::mutex> guard(TestNameLookupLock());
            CurrentTestNameLookupPlan() = std::move(plan);
        }
        m_previous = firebird::SetNameLookup(&TestNameLookup);
    }
    ~ScopedTestNameLookup() {
        firebird::SetNameLookup(m_previous);
        const std::lock_guard<std::mutex> guard(TestNameLookupLock());
        CurrentTestNameLookupPlan() = TestNameLookupPlan();
    }
    ScopedTestNameLookup(const ScopedTestNameLookup&) = delete;
    ScopedTestNameLookup& operator=(const ScopedTestNameLookup&) = delete;

private:
    firebird::NameLookup m_previous = nullptr;
};

}  // namespace testsupport
