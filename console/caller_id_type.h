#pragma once
// The caller-ID types: the ID kinds of the caller-ID database and of the
// activity log's caller-ID events. Stored names, display texts and the checks
// of each type live with the caller-ID records (logs/caller_id_types.h).

#include <cstdint>

enum CallerIDType : std::int32_t {
    CALLER_ID_MOBILE = 1,
    CALLER_ID_PORTABLE = 2,
    CALLER_ID_ZULK_UNIT = 3,
    CALLER_ID_STATUS = 4,
    CALLER_ID_MESSAGE = 5,
    CALLER_ID_DTMF = 6,
    CALLER_ID_PAVO_UNIT = 7,
    CALLER_ID_PAVO_STATUS = 8,
    CALLER_ID_PAVO_MESSAGE = 9,
    CALLER_ID_CONV_DIGITAL = 10,  // events only: a conventional digital unit, told apart by the variant
    CALLER_ID_UNLISTED = 11,      // a name of no listed type
    CALLER_ID_TREVI_UFMI = 12,
    CALLER_ID_TREVI_FMID = 13,
    CALLER_ID_TREVI_STATUS = 14,
};
