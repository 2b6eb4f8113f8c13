#pragma once
// The link parameters that the connection messages learn: the longest payload
// the CAB and the COP accept, whether each declared itself compatible, and how
// many times the link start has resent its capability request. The link adapter
// keeps one block of these; the message classes and the outgoing builders read
// and write it through g_LinkParameters.

#include <cstdint>

struct LinkParameters {
    static constexpr std::uint8_t kDefaultMaxMessageLength = 48;
    static constexpr int kMaxStartRetries = 3;

    std::uint8_t cabMaxMessageLength = kDefaultMaxMessageLength;
    std::uint8_t copMaxMessageLength = kDefaultMaxMessageLength;
    std::uint8_t cabCompatible = 0;
    std::uint8_t copCompatible = 0;
    int startRetryCount = 0;

    // The smaller of the CAB and COP maximum message lengths.
    std::uint8_t GetMaxMessageLength() const {
        return cabMaxMessageLength < copMaxMessageLength ? cabMaxMessageLength : copMaxMessageLength;
    }
    // True when the retries are used up (the count stays at 3); otherwise counts one and returns false.
    bool CountStartRetry() {
        if (startRetryCount >= kMaxStartRetries)
            return true;
        ++startRetryCount;
        return false;
    }
    void ResetStartRetries() { startRetryCount = 0; }
    // The CAB lost the COP: the COP's values go back to their start values.
    void ForgetCop() {
        copMaxMessageLength = kDefaultMaxMessageLength;
        copCompatible = 0;
    }
};

extern LinkParameters g_LinkParameters;

// Puts g_LinkParameters back to its start values (tests).
void ResetLinkParametersForTests();
