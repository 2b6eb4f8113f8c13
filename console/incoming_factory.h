#pragma once
// The dispatcher's factory: the incoming class of a message type.

#include "console/cgmsg_virtual.h"

#include <cstdint>
#include <memory>

// Builds the incoming object for message's type, or null for a type without a
// class. copy is the zero-padded 28-byte copy of the payload; the classes built
// from it are not created when copied is false (payload longer than 28 bytes).
// The object reads message (or copy), which must outlive it.
std::unique_ptr<CGMsgVirtual> CreateIncomingMsg(const Msg& message, const std::uint8_t* copy, bool copied);
