// Feeds arbitrary fragment streams to the link's message layer, mixed with
// session passes, outgoing messages, receives and lower-layer state changes.
// The link adapter receives what completes; every frame it would post must fit
// the frame limits. No session thread: the passes run here.
//
// Input: a sequence of operations, each an opcode byte (its top 3 bits select):
//   0-1  fragment: kind = low 3 bits (4-7 are unknown kinds), then a length byte and the data
//   2    one session pass
//   3    an outgoing message: a length byte and the data
//   4    lower layer state: bit 0 up, bit 1 ready to send, bit 2 accepts fragments
//   5    Receive into a buffer of the next byte's size
//   6    stop the link and attach a new lower layer
//   7    express data: three bytes

#include "console/csl_kelcom.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class CheckingTarget : public console::LinkFrameTarget {
public:
    void PostLinkData(int length, const QByteArray& frame) override {
        if (length > console::CslKelcom::kMaxFrameLength || frame.size() > 191 || frame.size() < 2)
            __builtin_trap();
        if (const std::optional<Msg> message = console::CslKelcom::FrameToMsg(length, frame)) {
            if (message->Length() > console::CslKelcom::kMaxPayload || message->Length() > length - 2)
                __builtin_trap();
        }
    }
    void PostLinkConnected() override {}
    void PostLinkDisconnected() override {}
    void PostLinkExpressData(const QByteArray& record) override {
        if (record.size() != 3)
            __builtin_trap();
    }
};

class FuzzLowerLayer : public console::LinkLowerLayer {
public:
    bool Open(std::shared_ptr<console::LinkPort> p) override {
        port = std::move(p);
        return true;
    }
    bool IsUp() override { return up; }
    bool IsReadyToSend() override { return ready; }
    bool SendFragment(const std::uint8_t*, int length, int kind) override {
        if (length < 0 || length > console::CGenLayer3::kFragmentSize || kind < 0 || kind > 3)
            __builtin_trap();
        return accepts;
    }
    void Interrupt() override { ready = false; }
    bool WaitFinished(std::chrono::milliseconds) override { return true; }

    std::shared_ptr<console::LinkPort> port;
    bool up = true;
    bool ready = true;
    bool accepts = true;
};

struct FuzzLinkFragmentsReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    // Up to n bytes (fewer at the end of the input).
    std::vector<std::uint8_t> Bytes(std::size_t n) {
        const std::size_t take = std::min(n, size - at);
        std::vector<std::uint8_t> out(data + at, data + at + take);
        at += take;
        return out;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CheckingTarget target;
    static console::CslKelcom* link = [] {
        console::KelcomOptions options;
        options.startSessionThread = false;
        return new console::CslKelcom(target, options);
    }();
    auto lower = std::make_shared<FuzzLowerLayer>();
    link->Stop();
    link->Attach(lower);

    FuzzLinkFragmentsReader in{data, size};
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        switch (op >> 5) {
            case 0:
            case 1: {
                const std::vector<std::uint8_t> bytes = in.Bytes(in.Byte());
                if (lower->port)
                    lower->port->OnFragment(bytes.data(), static_cast<int>(bytes.size()), op & 7);
                break;
            }
            case 2:
                link->RunSessionPass();
                break;
            case 3: {
                const std::vector<std::uint8_t> bytes = in.Bytes(in.Byte());
                link->Send(bytes.data(), static_cast<int>(bytes.size()));
                break;
            }
            case 4:
                lower->up = op & 1;
                lower->ready = op & 2;
                lower->accepts = op & 4;
                break;
            case 5: {
                std::vector<std::uint8_t> buffer(in.Byte());
                int length = -1;
                if (link->Receive(buffer.data(), static_cast<int>(buffer.size()), &length) == 0 &&
                    (length <= 0 || length > static_cast<int>(buffer.size()) || length > 191))
                    __builtin_trap();
                break;
            }
            case 6:
                link->Stop();
                lower = std::make_shared<FuzzLowerLayer>();
                link->Attach(lower);
                break;
            default: {
                const std::vector<std::uint8_t> bytes = in.Bytes(3);
                if (lower->port && bytes.size() == 3)
                    lower->port->PushExpressData(console::ExpressData{{bytes[0], bytes[1], bytes[2]}});
                break;
            }
        }
    }
    // Whatever is left is announced and taken out, as the session thread would.
    for (int i = 0; i < 400 && !link->RunSessionPass(); ++i) {
    }
    return 0;
}
