#pragma once
// What the link adapter (csl_kelcom.h) needs of the main frame.

#include <QtCore/QByteArray>

namespace console {

// Where the adapter queues its calls: the main frame. Each operation may be
// called from any thread and posts (WM_LINKDATA, WM_LINKCONNECTED,
// WM_LINKDISCONNECTED, WM_LINKEXPRESSDATA) to the user-interface thread.
class LinkFrameTarget {
public:
    virtual ~LinkFrameTarget() = default;
    // A received frame; the handler reads its first length bytes.
    virtual void PostLinkData(int length, const QByteArray& frame) = 0;
    virtual void PostLinkConnected() = 0;
    virtual void PostLinkDisconnected() = 0;
    // The 3-byte express record.
    virtual void PostLinkExpressData(const QByteArray& record) = 0;
};

}  // namespace console
