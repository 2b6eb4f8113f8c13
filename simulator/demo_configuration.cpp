// The fixed demonstration configuration that the simulator writes into the
// records in place of a configuration download.

#include "resources/string_ids.h"
#include "simulator/sim_paging_link.h"
#include "simulator/simulator_globals.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "resources/string_table.h"

#include <array>

namespace TavroDemoCOPSimulator {

namespace {

// Has to be filtered out before the cast to std::uint16_t in LoadDemoConfiguration, where -1 would
// become 65535.
constexpr int kNoPoint = -1;

struct GeneralIoEntry {
    const char* name;
    int kind;
    int point;  // back-end point number, kNoPoint: left as it was
};

// The index is the record id, so inserting a row shifts every later entry to another record. Where
// a row has a point number, it equals the row's own index: "Garage" is row 3 and point 3.
constexpr std::array<GeneralIoEntry, 22> kGeneralIo = {{
    {"Door Open", 4, kNoPoint},
    {"Open Door", 0, 1},
    {"Sal Prt", 2, 2},
    {"Garage", 2, 3},
    {"Evacuate", 2, 4},
    {"Main Gate", 7, 5},
    {"Alarm Door 4", 4, kNoPoint},
    {"EMS Central", 8, 7},
    {"EMS North", 8, 8},
    {"EMS South", 8, 9},
    {"Central", 0, 10},
    {"North", 0, 11},
    {"Central Ack", 4, kNoPoint},
    {"North Ack", 4, kNoPoint},
    {"Start", 0, 14},
    {"Stop", 0, 15},
    {"Alert 1", 0, 16},
    {"Alert 2", 0, 17},
    {"Alert 3", 0, 18},
    {"Seq Error", 4, kNoPoint},
    {"PA", 4, kNoPoint},
    {"Gen Alarm", 4, kNoPoint},
}};

// Indexed by channel number. ConfigureChannel picks the profile from the same ranges, so moving a
// name across a range boundary gives it another profile.
constexpr const char* kChannelNames[47] = {
    // 0-15, profile A
    "Back-up", "Cable Crew", "Central", "Courrier", "EMS", "EMS Central", "EMS East", "EMS North",
    "EMS South", "EMS West", "Fire Central", "Fire North", "Interop", "Lines West", "Public Works", "Service",
    // 16-32, profile B
    "Green Team", "Central Station", "Customs", "DEA", "Depot", "Facilities", "Garage", "Highway Patrol",
    "Maintenance", "Police Main", "Police South", "Sheriff", "Station", "Station North", "Track East",
    "Track West", "Transportation",
    // 33-46, profile C
    "Base Security", "Border Patrol", "Warehouse South", "Logistics", "National Guard", "Police Central",
    "Police East", "Race Team", "Police North", "SWAT", "Blue Team", "Red Team", "Special Services",
    "Warehouse North"};

using Iface = ChannelInterfaceData;

// A string of the table with its "%d" or "%i" replaced by the number.
QString FormatNumber(int stringId, int number) {
    return resources::LoadNumberedString(stringId, number);
}

void MakePresentAndEnabled(PageObjectDbase& record) {
    record.SetPresent(1);
    record.SetEnabled(1);
}

// Both states become 1 and only the kinds vary: the mobile profile passes 0 and 1, the other
// profiles 0 and 0.
void SetAuxIo(ChannelObjectDbase& rec, int companion1, int companion2) {
    rec.m_nAuxIo1State = 1;
    rec.m_nAuxIo1Kind = companion1;
    rec.m_nAuxIo2State = 1;
    rec.m_nAuxIo2Kind = companion2;
}

// Tone channels; profile B differs only in the ID format.
void ApplyToneProfile(ChannelObjectDbase& rec, int idFormat) {
    rec.SetCurrentSignalingType(CHAN_SIG_TONE);
    rec.GetCurrentInterface()->m_nUnitIdFormat = idFormat;
    rec.m_nEmergencyState = 0;
    rec.SetSiteMode(1);
    rec.SetInterfaceCount(2);
    rec.SetSelectedInterface(0);
    SetAuxIo(rec, 0, 0);
    if (Iface* d = rec.GetInterface(0)) {
        d->m_nFrequency = 1;
        d->m_nFrequencyCount = 16;
        d->m_nPrivateLine = 1;
        d->m_nPrivateLineCount = 8;
        d->m_nEncryption = 0;
        d->m_nRepeatDisable = 1;
        d->m_nTakeover = 0;
        d->m_nWildcard1 = 1;
        d->m_nWildcard2 = 1;
        d->m_nWildcardCount = 2;
        d->m_nMuteR2 = 1;
        d->m_nIndicatorLayout = 0;
        d->m_nTrailingIdDelay = 0;
    }
    rec.m_nPatchState = 3;
}

// Conventional digital channels.
void ApplyDigitalProfile(ChannelObjectDbase& rec) {
    rec.SetInterfaceReady(0, 1);
    rec.SetInterfaceSignalingType(0, CHAN_SIG_CONV_PAVO);
    SetAuxIo(rec, 0, 0);
    if (Iface* d = rec.GetInterface(0)) {
        d->m_nFrequency = 1;
        d->m_nFrequencyCount = 16;
        d->m_nRepeatDisable = 0;
        d->m_nMode = 0;
        d->m_nCrossMode = 0;
        d->m_nPhonePatchInhibit = 1;
        d->m_nScanControl = 1;
        d->m_nAutoKey = 1;
        d->m_nKeyIndex = 0;
        d->m_nSelectedKey = 2;
        d->m_nKeyInUse = 2;
        d->m_nCkrMask = 0xFFFF;
        d->m_nDigitalModeKind = 7;
        d->m_nIndicatorLayout = 1;
    }
    rec.m_nPatchState = 3;
    rec.m_nEmergencyState = 0;
    rec.GetCurrentInterface()->m_nUnitIdFormat = 5;
}

// Mobile radios.
void ApplyMobileProfile(ChannelObjectDbase& rec, int mobileType) {
    rec.SetInterfaceReady(0, 1);
    rec.SetInterfaceSignalingType(0, CHAN_SIG_MOBILE);
    if (Iface* d = rec.GetInterface(0)) {
        d->m_nMobileType = mobileType;
        d->m_nRepeatDisable = 1;
        d->m_nTakeover = 0;
        d->m_nIndicatorLayout = 0;
    }
    rec.GetCurrentInterface()->m_nUnitIdFormat = 0;
    // The other profiles set 3 here.
    rec.m_nPatchState = 0;
    SetAuxIo(rec, 0, 1);
}

// Trevi channels: every interface a site of its own.
void ApplyTreviProfile(ChannelObjectDbase& rec, int idFormat, int talkgroupCount) {
    rec.SetSiteMode(2);
    rec.SetInterfaceCount(2);
    rec.SetSelectedInterface(0);
    rec.m_nEmergencyState = 0;
    SetAuxIo(rec, 0, 0);
    rec.m_nPatchState = 3;
    // Ends at the first index for which GetInterface returns null, or through the break after
    // kSiteCount interfaces, whichever comes first.
    for (int i = 0; Iface* d = rec.GetInterface(i); ++i) {
        rec.SetInterfaceLinkUp(i, 1);
        rec.SetInterfaceReady(i, 1);
        rec.SetInterfaceSignalingType(i, CHAN_SIG_TREVI);
        d->m_nUnitIdFormat = idFormat;
        // The largest count in kTreviChannels, 255, is also the largest a std::uint8_t holds. A
        // count of 256 would be stored as 0, while the test below, on the unnarrowed value, would
        // still take the talkgroup branch.
        d->m_nTalkgroupCount = static_cast<std::uint8_t>(talkgroupCount);
        d->m_nActiveCallType = 0;
        // Channels 53 and 54 have no talkgroups: they get call mode 2, and the marker tone that
        // ConfigureChannel switched on beforehand is cleared again. The other Trevi channels get
        // call mode 1.
        if (talkgroupCount != 0) {
            d->m_nCallMode = 1;
            d->m_nGroupCallArea = 2;
            d->m_nGroupCallModifier = 0;
            rec.SetTreviTalkgroup(i, 1, 1);
        } else {
            d->m_nCallMode = 2;
            d->m_bMarkerToneAvailable = 0;
        }
        // Format 6 takes a private ID of three parts; format 7, the other value in kTreviChannels,
        // takes a single number and a status of 0.
        if (idFormat == 6) {
            d->m_csPrivateId = QStringLiteral("1*1*1");
        } else {
            d->m_csPrivateId = QStringLiteral("1");
            rec.SetTreviStatus(i, 0);
        }
        if (i + 1 >= ChannelInterfaceData::kSiteCount)
            break;
    }
}

struct TreviChannel {
    int stringId;
    const char* suffix;
    int idFormat;
    int talkgroups;
};

// Row c - 51 belongs to channel c: channel 52 is row 1, with the suffix " 1 TK", ID format 6 and
// one talkgroup. Name and profile both come from the row, so the rows and the bounds 51 and 56 in
// ConfigureChannel must change together.
constexpr TreviChannel kTreviChannels[6] = {
    {IDS_TREVI_UFMI_NAME, "", 6, 255},     {IDS_TREVI_UFMI_NAME, " 1 TK", 6, 1},
    {IDS_TREVI_UFMI_NAME, " No Tk", 6, 0}, {IDS_TREVI_FMID_NAME, " No TK", 7, 0},
    {IDS_TREVI_FMID_NAME, " 1 Tk", 7, 1},  {IDS_TREVI_FMID_NAME, "", 7, 255},
};

// Sets up one channel in an order that matters: the name first, since the display text copies it,
// then the common values, then the profile, which may override them. A null receivers skips the
// receiver cells and nothing else. The number c alone selects the profile: 0-15, 50 and 57 upwards
// are tone with ID format 0, 16-32 tone with format 2, 33-46 digital, 47-49 mobile and 51-56
// Trevi.
void ConfigureChannel(ChannelObjectDbase& rec, int c, ReceiverListObjectDbase* receivers) {
    MakePresentAndEnabled(rec);

    if (receivers) {
        constexpr int kPositions[4] = {1, 0, 2, 3};
        for (int k = 0; k < 4; ++k) {
            // Four consecutive cells per channel keep the numbers of different channels apart:
            // channel 2 gets cells 8 to 11, at positions 1, 0, 2 and 3. The first two positions
            // are swapped against the cell order.
            const int cell = 4 * c + k;
            receivers->AddCell(cell, c, 1, kPositions[k], FormatNumber(IDS_RECEIVER_CELL_N, cell), 6, 1, 1);
        }
    }

    if (c < 47)
        rec.SetName(QString::fromLatin1(kChannelNames[c]));
    else if (c == 47)
        rec.SetName(resources::LoadString(IDS_CONSOLETTE));
    else if (c == 48)
        rec.SetName(resources::LoadString(IDS_LUMO));
    else if (c == 49)
        rec.SetName(resources::LoadString(IDS_VESK));
    else if (c == 50)
        rec.SetName(QStringLiteral("North County"));
    else if (c <= 56) {
        const TreviChannel& t = kTreviChannels[c - 51];
        rec.SetName(resources::LoadString(t.stringId) + QLatin1String(t.suffix));
    }

    rec.SetInterfaceLinkUp(0, 1);
    // Has to follow the naming above. Channels from 57 up are not named there, so they show the
    // name the record already had.
    rec.m_csDisplayText = rec.GetName();
    rec.m_nViewCount = 0;
    rec.SetEnabledAtConsole(1);
    rec.m_nDisplayTextHighlight = 0;
    // Has to come before the profile, because Trevi channels without talkgroups clear it again.
    rec.GetCurrentInterface()->m_bMarkerToneAvailable = 1;

    // Channel 50 and those from 57 up must be caught here: in the last branch they would index
    // kTreviChannels at -1 or from 6 on.
    if (c <= 15 || c == 50 || c >= 57) {
        ApplyToneProfile(rec, 0);
    } else if (c <= 32) {
        ApplyToneProfile(rec, 2);
    } else if (c <= 46) {
        ApplyDigitalProfile(rec);
    } else if (c <= 49) {
        constexpr int kMobileTypes[3] = {0, 2, 3};
        ApplyMobileProfile(rec, kMobileTypes[c - 47]);
        if (c == 49) {
            Iface* d = rec.GetInterface(0);
            d->m_textIndicators[5] = 1;
            d->m_textIndicators[7] = 1;
        }
    } else {
        const TreviChannel& t = kTreviChannels[c - 51];
        ApplyTreviProfile(rec, t.idFormat, t.talkgroups);
    }

    rec.ResetAliasesToDefaults();
}

}  // namespace

// Writes the demonstration values into shared globals and into the records of g_resourceDbase.
// Records are looked up, not created, so they must exist beforehand; a missing one is passed over
// without a message and the remaining ones are still set.
void TavroDemoCOPSimulator::LoadDemoConfiguration() {
    // 1. Node and call-activity display.
    g_ConsoleNodeId = 0;
    g_CallActivityDisplay = 1;

    // 2. Paging formats and custom codes, when the manual paging dialog exists.
    if (SimPagingLink& paging = tavro::Link<SimPagingLink>(); paging.HasManualPageDialog()) {
        paging.LoadDemoPagingFormats();
        paging.LoadDemoCustomCodes();
    }

    // 3. Line pools 1-16, each over lines 0-63.
    for (int n = 0; n < kSimLinePoolCount; ++n) {
        // Each pool is an identity map: place i holds line i, so all pools cover the same lines.
        for (int i = 0; i < kSimLinePoolSize; ++i)
            g_simLinePools[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)] = i;
        // Pools are indexed from 0 but named from 1, so index 0 carries the number 1.
        g_resourceDbase.SetLinePool(n, FormatNumber(IDS_LINE_POOL_N, n + 1), 1);
    }

    // 4. General I/O points.
    for (int id = 0; id < kGeneralIoPointCount; ++id) {
        // dynamic_cast gives null for a null pointer as well as for a record of another type, so
        // one test covers both.
        auto* point = dynamic_cast<GeneralIOObjectDbase*>(g_resourceDbase.FindRecord(RT_GENERAL_IO, id));
        if (!point)
            continue;
        MakePresentAndEnabled(*point);
        for (int& flag : point->m_nElementFlags)
            flag = 0;
        point->m_nViewCount = 0;
        if (id < static_cast<int>(kGeneralIo.size())) {
            const GeneralIoEntry& entry = kGeneralIo[static_cast<std::size_t>(id)];
            point->SetName(QString::fromLatin1(entry.name));
            point->m_nPointKind = entry.kind;
            if (entry.point != kNoPoint)
                g_generalIoPoints[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(entry.point);
        } else {
            // Records beyond the table, from id 22 on, get kind 0 and their own id as point
            // number; their name is left alone.
            point->m_nPointKind = 0;
            g_generalIoPoints[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(id);
        }
    }

    // 5. Telephone lines.
    for (int id = 0; id < kPhoneLineCount; ++id) {
        if (auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, id))) {
            MakePresentAndEnabled(*line);
            line->m_nLineOption = 0;
        }
    }

    // 6. Channels, with their receiver cells.
    auto* receivers = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    for (int c = 0; c < kChannelCount; ++c) {
        if (auto* rec = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, c)))
            ConfigureChannel(*rec, c, receivers);
    }

    // 7. Intercom lines: all present, all but line 0 enabled.
    for (int id = 0; id < kIntercomCount; ++id) {
        if (PageObjectDbase* line = g_resourceDbase.FindRecord(RT_ICOM_LINE, id)) {
            line->SetPresent(1);
            line->SetEnabled(id != 0 ? 1 : 0);
        }
    }

    // 8. Public address.
    for (int id = 0; id < kPublicAddressCount; ++id) {
        if (PageObjectDbase* pa = g_resourceDbase.FindRecord(RT_PUBLIC_ADDRESS, id))
            MakePresentAndEnabled(*pa);
    }
}

}  // namespace TavroDemoCOPSimulator
