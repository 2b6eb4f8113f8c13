#pragma once
// The link's queues: DArray is a plain array of a fixed number of elements;
// DCircArray a ring over it that producers on any thread push into and the
// session thread pops from. A ring of capacity N holds N + 1 elements; pushing
// into a full ring drops its oldest element. A ring may carry the event that
// wakes its consumer, pulsed after each push.

#include "console/link_event.h"

#include <mutex>
#include <vector>

namespace console {

template <class T>
class DArray {
public:
    // Replaces the storage by count default elements.
    void SetSize(int count) { m_storage.assign(count > 0 ? static_cast<std::size_t>(count) : 0u, T{}); }
    int GetSize() const { return static_cast<int>(m_storage.size()); }

protected:
    std::vector<T> m_storage;
};

template <class T>
class DCircArray : private DArray<T> {
public:
    explicit DCircArray(int capacity = 10) { Resize(capacity); }

    // New storage of capacity + 1 elements; the ring becomes empty.
    void Resize(int capacity) {
        std::lock_guard<std::mutex> lock(m_lock);
        this->SetSize((capacity > 0 ? capacity : 0) + 1);
        m_write = 0;
        m_read = 0;
        m_empty = true;
    }
    int GetCapacity() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return this->GetSize() - 1;
    }
    void SetEvent(LinkEvent* event) { m_event = event; }

    // Stores element; a full ring drops its oldest. Always stored.
    bool Push(const T& element) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            const int size = this->GetSize();
            this->m_storage[static_cast<std::size_t>(m_write)] = element;
            if (m_write == m_read && !m_empty)
                m_read = (m_read + 1) % size;
            m_write = (m_write + 1) % size;
            m_empty = false;
        }
        if (m_event)
            m_event->Pulse();
        return true;
    }
    // Takes the oldest element; false when the ring is empty.
    bool Pop(T* element) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_empty)
            return false;
        *element = this->m_storage[static_cast<std::size_t>(m_read)];
        m_read = (m_read + 1) % this->GetSize();
        m_empty = m_read == m_write;
        return true;
    }

private:
    mutable std::mutex m_lock;
    int m_write = 0;
    int m_read = 0;
    bool m_empty = true;
    LinkEvent* m_event = nullptr;
};

}  // namespace console
