/*
 * Runs the link between the application and a lower layer that carries its fragments. The
 * constructor sets up the queues, the message layer and, unless told not to, the session thread;
 * Attach then hands an opened lower layer and its port to the message layer. A session pass
 * services that layer and turns queued errors, layer events and express data into callbacks, while
 * deliveries from the lower layer enter through LinkPort under the port's own lock. A link that
 * goes down is stopped by the pass itself. Where both are held, the stop lock is taken before the
 * session lock.
 */
#include "console/kelcom.h"

#include "foundation/syserrx.h"
#include "platform/registry_store.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <system_error>
#include <vector>

namespace console {
namespace {

static_assert(static_cast<int>(platform::RegStatus::Ok) == 0, "a read value is reported as 0");

// Windows thread priorities run from -15 (idle) over 0 (normal) to 15 (time
// critical); each step is five nice levels, within the nice range. Any other
// registry value counts as the nearest end (clamped first, so it cannot overflow).
int NiceOfPriority(int priority) {
    // Priority 1 gives nice -5 and 4 or more gives -20; -4 would give 20, so it ends at 19.
    return std::clamp(-std::clamp(priority, -15, 15) * 5, -20, 19);
}

// Lower layers whose worker did not end when their link stopped: kept (never
// freed) until the worker has ended, as the worker still uses them.
std::mutex g_strandedLock;
std::vector<std::shared_ptr<LinkLowerLayer>>* g_stranded = nullptr;

// Lets go of the kept lower layers whose worker has ended; keeps lower (when given).
void KeepUntilFinished(std::shared_ptr<LinkLowerLayer> lower) {
    std::lock_guard<std::mutex> lock(g_strandedLock);
    if (!g_stranded && !lower)
        return;
    if (!g_stranded)
        g_stranded = new std::vector<std::shared_ptr<LinkLowerLayer>>;  // lives to the end of the process
    // A zero timeout asks without waiting, so a layer whose worker has ended is let go here, at a
    // later stop.
    std::erase_if(*g_stranded, [](const std::shared_ptr<LinkLowerLayer>& l) {
        return l->WaitFinished(std::chrono::milliseconds(0));
    });
    if (lower)
        g_stranded->push_back(std::move(lower));
}

}  // namespace

int ReadKelcomRegistryDword(const platform::RegistryStore& registry, const QString& name,
                            std::uint32_t* value) {
    quint32 number = 0;
    const platform::RegStatus status =
        registry.readNumber(QString::fromLatin1(kKelcomRegistryKey), name, &number);
    if (status != platform::RegStatus::Ok)
        return static_cast<int>(status);
    *value = number;
    return 0;
}

// ---- LinkPort

void LinkPort::OnFragment(const std::uint8_t* data, int length, int kind) {
    // The lock is held through the call into the link, so CutOff cannot return while a delivery is
    // still using it.
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_link)
        m_link->MessageLayer().OnFragment(data, length, kind);
}

void LinkPort::PushLayerEvent(std::uint32_t event) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_link)
        m_link->PushLayerEvent(event);
}

void LinkPort::PushExpressData(const ExpressData& data) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_link)
        m_link->PushExpressData(data);
}

void LinkPort::ReportError(int code, int value) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_link)
        m_link->MessageLayer().ReportError(code, value);
}

void LinkPort::CutOff() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_link = nullptr;
}

// ---- Kelcom

Kelcom::Kelcom(int maxMessageSize, const KelcomOptions& options)
    : m_maxMessageSize(maxMessageSize), m_idleWait(options.idleWait) {
    m_errorQueue.Resize(kQueueCapacity);
    m_eventQueue.Resize(kQueueCapacity);
    m_expressQueue.Resize(kQueueCapacity);
    m_layer = std::make_unique<CGenLayer3>(this, maxMessageSize);
    m_layer->SetQueues(&m_errorQueue, &m_eventQueue);
    m_errorQueue.SetEvent(&m_event);
    m_eventQueue.SetEvent(&m_event);
    m_expressQueue.SetEvent(&m_event);

    const platform::RegistryStore machineStore;
    const platform::RegistryStore& registry = options.registry ? *options.registry : machineStore;
    std::uint32_t value = 0;
    // A stored 0xFFFFFFFF becomes -1 here, which turns the busy-pass sleep off.
    if (ReadKelcomRegistryDword(registry, QStringLiteral("SessionThreadIteration"), &value) == 0)
        m_iterationCount = static_cast<int>(value);
    if (ReadKelcomRegistryDword(registry, QStringLiteral("SessionThreadPriority"), &value) == 0)
        m_priority = static_cast<int>(value);

    // Fulfilled when the thread leaves its loop, so EndSession can wait with a time limit, which
    // join does not offer.
    std::promise<void> exited;
    m_sessionExit = exited.get_future();
    if (!options.startSessionThread)
        return;
    std::promise<void> started;
    std::future<void> running = started.get_future();
    try {
        m_sessionThread = std::thread([this, &started, exited = std::move(exited)]() mutable {
            // On Linux the thread id makes setpriority act on this thread alone, not on the whole
            // process.
            m_sessionTid = static_cast<long>(gettid());
            // Best effort: a priority the system refuses leaves the thread at its default.
            m_priorityApplied =
                setpriority(PRIO_PROCESS, static_cast<id_t>(m_sessionTid), NiceOfPriority(m_priority)) == 0;
            // Set only after the thread id and the priority result are stored, so their unlocked
            // getters are settled once the constructor returns.
            started.set_value();
            SessionThread();
            exited.set_value();
        });
        running.wait();
    } catch (const std::system_error& e) {
        TAVRO_LOG(QStringLiteral("The link's session thread could not be started: %1")
                      .arg(QString::fromLocal8Bit(e.what())));
    }
}

Kelcom::~Kelcom() {
    EndSession();
}

// Must not run on the session thread, which cannot join itself. The lock makes a second caller
// wait until the first has finished.
void Kelcom::EndSession() {
    std::lock_guard<std::mutex> lock(m_endLock);
    if (m_sessionEnded)
        return;
    m_sessionEnded = true;
    // Cleared before Stop: an Attach that got in first is undone by Stop, and a later one is
    // refused.
    m_running = false;
    Stop();
    m_event.Pulse();
    if (!m_sessionThread.joinable())
        return;
    if (m_sessionExit.wait_for(kEndWait) != std::future_status::ready) {
        // The thread still uses this object: it is not freed before the thread has ended.
        TAVRO_LOG(QStringLiteral("The link's session thread did not end within %1 ms; waiting for it")
                      .arg(kEndWait.count()));
    }
    m_sessionThread.join();
}

bool Kelcom::Attach(std::shared_ptr<LinkLowerLayer> lower) {
    if (!lower)
        return false;
    std::lock_guard<std::mutex> stopLock(m_stopLock);
    if (m_lower || !m_running)
        return false;
    auto port = std::make_shared<LinkPort>(this);
    if (!lower->Open(port)) {
        // The refused layer may still hold the port, so its link pointer is cleared.
        port->CutOff();
        return false;
    }
    {
        std::lock_guard<std::mutex> sessionLock(m_sessionLock);
        m_lower = std::move(lower);
        m_port = std::move(port);
        m_layer->SetLowerLayer(m_lower.get(), m_port.get());
        m_attached = true;
    }
    m_event.Pulse();
    return true;
}

int Kelcom::Stop() {
    StopLink(nullptr);
    return 0;
}

// Null stops whatever is attached. A given port is only compared, not used, so it may already have
// been freed.
void Kelcom::StopLink(const LinkPort* onlyThisPort) {
    std::lock_guard<std::mutex> stopLock(m_stopLock);
    if (onlyThisPort && m_port.get() != onlyThisPort)
        return;  // stopped (and maybe attached again) meanwhile
    // Blocking calls of the lower layer return now, so the session lock comes free.
    if (m_lower)
        m_lower->Interrupt();
    std::shared_ptr<LinkLowerLayer> lower;
    {
        std::lock_guard<std::mutex> sessionLock(m_sessionLock);
        m_layer->SetLowerLayer(nullptr, nullptr);
        m_attached = false;
        if (m_port) {
            m_port->ClearHandled();
            m_port->CutOff();
        }
        m_port.reset();
        lower = std::move(m_lower);
        m_lower.reset();
        m_layer->Reset();
    }
    m_event.Pulse();
    if (!lower)
        return;
    // The session lock is free again here, but the stop lock is not: another Attach or Stop has to
    // wait for this too.
    const bool ended = lower->WaitFinished(kEndWait);
    if (!ended) {
        TAVRO_LOG(QStringLiteral("The link's lower layer did not end within %1 ms; it is kept until it has")
                      .arg(kEndWait.count()));
    }
    // With null this only clears out earlier layers; an ended one is released when lower goes out
    // of scope.
    KeepUntilFinished(ended ? nullptr : std::move(lower));
}

int Kelcom::Send(const std::uint8_t* data, int length) {
    if (!m_attached)
        return kErrNotAttached;
    if (!m_layer->QueueForSending(data, length))
        return kErrBadBuffer;
    m_event.Pulse();
    return kOk;
}

int Kelcom::Receive(std::uint8_t* buffer, int size, int* length) {
    if (!m_layer)
        return kErrNoLayer;
    if (!m_attached)
        return kErrNotAttached;
    if (!buffer || size <= 0)
        return kErrBadBuffer;
    const int result = m_layer->TakeReceived(buffer, size, length);
    if (result == kOk)
        m_event.Pulse();
    return result;
}

bool Kelcom::RunSessionPass() {
    bool idle = true;
    LayerStatus status = LayerStatus::Running;
    const LinkPort* port = nullptr;
    {
        std::lock_guard<std::mutex> sessionLock(m_sessionLock);
        if (m_lower) {
            status = m_layer->Service(&idle);
            // Remembered so that StopLink leaves alone a different link attached after the lock is
            // released.
            port = m_port.get();
        }
    }
    if (status == LayerStatus::LinkDown) {
        // Stopped here, outside the session lock: Stop takes the stop lock first.
        StopLink(port);
        OnDisconnected();
        idle = false;
    }
    tag_KelcomError error;
    // One element per queue and pass: three waiting errors take three passes, and each reports
    // busy, so the loop returns without an idle wait.
    if (m_errorQueue.Pop(&error)) {
        OnError(error.code, error.value);
        idle = false;
    }
    tag_LayerEvent event;
    if (m_eventQueue.Pop(&event)) {
        OnLayerEvent(event.event);
        idle = false;
    }
    ExpressData express;
    if (m_expressQueue.Pop(&express)) {
        // Bytes 1, 2, 3 give 1 + 512 + 196608 = 197121.
        OnExpressData(express.bytes[0] | (std::uint32_t{express.bytes[1]} << 8) |
                      (std::uint32_t{express.bytes[2]} << 16));
        idle = false;
    }
    return idle;
}

void Kelcom::SessionThread() {
    bool idle = false;
    BusyPassPacer pacer(m_iterationCount);
    while (m_running) {
        if (idle) {
            m_event.Wait(m_idleWait);
            pacer.Reset();
        } else {
            // A layer that is attached but not up would otherwise be polled in a tight loop; the
            // sleep itself holds no lock.
            bool down = false;
            {
                std::lock_guard<std::mutex> sessionLock(m_sessionLock);
                down = m_lower && !m_lower->IsUp();
            }
            if (down)
                std::this_thread::sleep_for(kBusySleep);
        }
        if (!m_running)
            break;
        idle = RunSessionPass();
        // With the default count of 10, the eleventh busy pass in a row sleeps and the count
        // starts over.
        if (!idle && pacer.OnBusyPass())
            std::this_thread::sleep_for(kBusySleep);
    }
}

}  // namespace console
