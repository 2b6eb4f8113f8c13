#include "logs/firebird_server_reach.h"

#include <QtCore/QSysInfo>
#include <QtCore/QtGlobal>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace firebird {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The port the client library takes for its service when the system does not
// know the name.
constexpr char kFirebirdServicePort[] = "3050";

// How long an attempt has to itself before the next address is tried beside it.
constexpr auto kNextAttemptDelay = std::chrono::milliseconds(250);

std::atomic<NameLookup> g_nameLookup{&::getaddrinfo};

using AddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

// One lookup, shared by the thread that runs it and the caller that waits for
// it; whichever goes last frees it. An answer after the caller left is dropped.
struct AddressLookup {
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    bool abandoned = false;
    int result = EAI_AGAIN;
    addrinfo* found = nullptr;
};

// Looks up node and service on a thread of its own and waits for it until
// deadline: 0 with *list, a getaddrinfo error, or EAI_AGAIN with *late set
// when the lookup had not ended by then (it goes on alone).
int LookUpServerAddresses(const QByteArray& node, const QByteArray& service, SteadyClock::time_point deadline,
                          AddressList* list, bool* late) {
    *late = false;
    auto job = std::make_shared<AddressLookup>();
    const NameLookup lookup = g_nameLookup.load();
    try {
        std::thread([job, lookup, node, service] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            hints.ai_protocol = IPPROTO_TCP;
            addrinfo* found = nullptr;
            int result = lookup(node.constData(), service.constData(), &hints, &found);
            if (result == EAI_SERVICE && service == kFirebirdServiceName)
                result = lookup(node.constData(), kFirebirdServicePort, &hints, &found);
            if (result != 0)
                found = nullptr;
            const std::lock_guard<std::mutex> guard(job->lock);
            if (job->abandoned) {
                if (found)
                    ::freeaddrinfo(found);
                return;
            }
            job->result = result;
            job->found = found;
            job->done = true;
            job->answered.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return EAI_AGAIN;
    }
    std::unique_lock<std::mutex> guard(job->lock);
    if (!job->answered.wait_until(guard, deadline, [&] { return job->done; })) {
        job->abandoned = true;
        *late = true;
        return EAI_AGAIN;
    }
    list->reset(std::exchange(job->found, nullptr));
    return job->result;
}

// The addresses in the order they are tried: the families taking turns,
// starting with the first one's (RFC 8305), each family in the order found.
std::vector<const addrinfo*> AttemptOrder(const addrinfo* list) {
    std::vector<const addrinfo*> first;
    std::vector<const addrinfo*> others;
    for (const addrinfo* address = list; address; address = address->ai_next)
        (address->ai_family == list->ai_family ? first : others).push_back(address);
    std::vector<const addrinfo*> order;
    for (std::size_t i = 0; i < std::max(first.size(), others.size()); ++i) {
        if (i < first.size())
            order.push_back(first[i]);
        if (i < others.size())
            order.push_back(others[i]);
    }
    return order;
}

int MillisecondsUntil(SteadyClock::time_point when) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - SteadyClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

struct ConnectAttempt {
    int fd;
    const addrinfo* address;
};

// Connects to one of addresses before deadline, starting the next attempt
// kNextAttemptDelay after the one before it, or at once when that one failed.
// The address that connected first (every connection is closed again), or
// null with *failure: ETIMEDOUT when an attempt was still waiting at the
// deadline, else the last attempt's error.
const addrinfo* ConnectToFirstThatAnswers(const std::vector<const addrinfo*>& addresses,
                                          SteadyClock::time_point deadline, int* failure) {
    std::vector<ConnectAttempt> waiting;
    std::size_t next = 0;
    SteadyClock::time_point nextStart = SteadyClock::now();
    const addrinfo* winner = nullptr;
    int lastError = ETIMEDOUT;
    bool timedOut = false;
    while (!winner) {
        const SteadyClock::time_point now = SteadyClock::now();
        if (now >= deadline) {
            timedOut = !waiting.empty();
            break;
        }
        if (next < addresses.size() && (now >= nextStart || waiting.empty())) {
            const addrinfo* address = addresses[next++];
            const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    address->ai_protocol);
            if (fd < 0) {
                lastError = errno;
                continue;
            }
            if (::connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
                ::close(fd);
                winner = address;
                break;
            }
            if (errno != EINPROGRESS) {
                lastError = errno;
                ::close(fd);
                continue;
            }
            waiting.push_back({fd, address});
            nextStart = now + kNextAttemptDelay;
            continue;
        }
        if (waiting.empty())
            break;  // every address refused
        std::vector<pollfd> polled;
        for (const ConnectAttempt& attempt : waiting)
            polled.push_back({attempt.fd, POLLOUT, 0});
        const SteadyClock::time_point until =
            next < addresses.size() ? std::min(nextStart, deadline) : deadline;
        const int ready = ::poll(polled.data(), polled.size(), MillisecondsUntil(until));
        if (ready < 0 && errno != EINTR) {
            lastError = errno;
            break;
        }
        for (std::size_t i = polled.size(); ready > 0 && i-- > 0;) {
            if (polled[i].revents == 0)
                continue;
            int result = 0;
            socklen_t size = sizeof result;
            if (::getsockopt(polled[i].fd, SOL_SOCKET, SO_ERROR, &result, &size) != 0)
                result = errno;
            if (result == 0) {
                winner = winner ? winner : waiting[i].address;
            } else {
                lastError = result;
                nextStart = SteadyClock::now();  // a refusal starts the next address at once
            }
            ::close(polled[i].fd);
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const ConnectAttempt& attempt : waiting)
        ::close(attempt.fd);
    *failure = winner ? 0 : timedOut ? ETIMEDOUT : lastError;
    return winner;
}

}  // namespace

bool ParseServerAddress(const QString& text, ServerAddress* address, QString* error) {
    ServerAddress parsed;
    QString rest;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0) {
            *error = QStringLiteral("the address %1 has no closing bracket").arg(text);
            return false;
        }
        parsed.host = text.mid(1, close - 1);
        rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u'/')) {
            *error =
                QStringLiteral("the address %1 has more than a port after its closing bracket").arg(text);
            return false;
        }
    } else {
        const qsizetype slash = text.indexOf(u'/');
        parsed.host = slash < 0 ? text : text.left(slash);
        if (slash >= 0)
            rest = text.mid(slash);
    }
    parsed.service = rest.mid(1);
    // No host before the port ("/3050"): the client library takes this machine's name.
    if (parsed.host.isEmpty())
        parsed.host = QSysInfo::machineHostName();
    if (parsed.host.isEmpty()) {
        *error = QStringLiteral("the address %1 names no host").arg(text);
        return false;
    }
    *address = parsed;
    return true;
}

QString ServerText(const QString& host, const QString& service) {
    QString text = host.contains(u':') ? u'[' + host + u']' : host;
    if (!service.isEmpty())
        text += u'/' + service;
    return text;
}

NameLookup SetNameLookup(NameLookup lookup) {
    return g_nameLookup.exchange(lookup ? lookup : &::getaddrinfo);
}

QString ReachServer(const ServerAddress& address, SteadyClock::time_point deadline, int timeoutSeconds,
                    QString* error) {
    const QByteArray service =
        address.service.isEmpty() ? QByteArray(kFirebirdServiceName) : address.service.toUtf8();
    AddressList found(nullptr, ::freeaddrinfo);
    bool late = false;
    const int resolved = LookUpServerAddresses(address.host.toUtf8(), service, deadline, &found, &late);
    if (late) {
        *error = QStringLiteral("the addresses of %1 were not found within %2 s")
                     .arg(address.host)
                     .arg(timeoutSeconds);
        return {};
    }
    if (resolved == EAI_SERVICE) {
        *error = QStringLiteral("cannot find the port of the service %1").arg(QString::fromUtf8(service));
        return {};
    }
    if (resolved != 0 || !found) {
        *error = QStringLiteral("cannot find the address of %1: %2")
                     .arg(address.host, QString::fromLocal8Bit(::gai_strerror(resolved)));
        return {};
    }
    int failure = 0;
    const addrinfo* winner = ConnectToFirstThatAnswers(AttemptOrder(found.get()), deadline, &failure);
    char host[NI_MAXHOST];
    char port[NI_MAXSERV];
    const addrinfo* shown = winner ? winner : found.get();
    if (::getnameinfo(shown->ai_addr, shown->ai_addrlen, host, sizeof host, port, sizeof port,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        *error = QStringLiteral("the address of %1 cannot be written in numbers").arg(address.host);
        return {};
    }
    if (winner)
        return ServerText(QString::fromLatin1(host), QString::fromLatin1(port));
    const QString where = QStringLiteral("%1 port %2").arg(address.host, QString::fromLatin1(port));
    *error = failure == ETIMEDOUT
                 ? QStringLiteral("%1 did not answer within %2 s").arg(where).arg(timeoutSeconds)
                 : QStringLiteral("%1: %2").arg(where, qt_error_string(failure));
    return {};
}

}  // namespace firebird
