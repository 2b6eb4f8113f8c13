#include "simulator/general_io_point.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

void GeneralIoPoint::Report(int element, int value) {
    // The last byte is the element's failure flag, never set here.
    Deliver(COPPC_GENERAL_IO_STATUS, {m_number >> 8, m_number & 0xFF, element, value, 0});
}

}  // namespace TavroDemoCOPSimulator
