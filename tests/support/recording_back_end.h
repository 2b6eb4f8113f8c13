#pragma once
// A back-end that records every message Msg::Send hands it, and may answer.

#include "console/msg.h"

#include <QtCore/QByteArray>

#include <functional>
#include <ostream>
#include <vector>

namespace testsupport {

struct SentMsg {
    int type;
    QByteArray payload;
    bool operator==(const SentMsg&) const = default;
};

inline void PrintTo(const SentMsg& msg, std::ostream* os) {
    *os << "type " << msg.type << " [" << msg.payload.toHex(' ').constData() << "]";
}

class RecordingBackEnd : public MsgBackEnd {
public:
    void ReceiveFromPc(const Msg& message) override {
        sent.push_back({message.Type(), message.Payload()});
        if (answer)
            answer(message);
    }
    // The types sent, in order.
    std::vector<int> types() const {
        std::vector<int> out;
        for (const SentMsg& m : sent)
            out.push_back(m.type);
        return out;
    }
    // The payloads of the messages of one type, in order.
    std::vector<QByteArray> payloads(int type) const {
        std::vector<QByteArray> out;
        for (const SentMsg& m : sent) {
            if (m.type == type)
                out.push_back(m.payload);
        }
        return out;
    }
    std::vector<SentMsg> sent;
    // Called inside Send, after recording: the place for the back-end's answers.
    std::function<void(const Msg&)> answer;
};

}  // namespace testsupport
