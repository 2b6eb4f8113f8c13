#pragma once
// The channel record (type 100, category 0, ids 0-127): what the back-end reports
// about one radio channel (configuration, interfaces or sites, features, live
// state, display texts), what the operator configured locally (aliases, layout,
// feature menu), and the channel's recent unit IDs and stored emergencies.
//
// The record builds every channel command (messages 42 and 75) and is where the
// channel status and Trevi messages land. Interface indexes count by their low
// byte only. An accessor given an interface the record does not have logs a
// failed verification and does nothing (getters answer -1) instead of faulting.

#include "console/channel_codes.h"
#include "console/channel_interface_data.h"
#include "console/page_object_dbase.h"
#include "console/unit_id_queue.h"
#include "foundation/text_lines.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class ChannelObjectDbase : public PageObjectDbase {
public:
    using ChannelDbaseInterfaceSpecificData = ChannelInterfaceData;

    // One stored emergency event, filled from the activity log's caller-ID event.
    struct ChannelDbaseEmergDB {
        std::uint8_t m_nCallType = 0;
        std::int32_t m_nEventValue = 0;
        std::array<std::uint8_t, 16> m_unitId{};  // first four bytes compared as one word
        std::uint8_t m_nQualifier = 0;
        std::int16_t m_nSequence = 0;
        std::array<std::uint32_t, 4> m_time{};  // the four words of the event's time
        // The first unit-ID word in the machine's byte order.
        std::uint32_t FirstUnitIdWord() const;
    };

    // How long the status texts stay (main-frame timer kDisplayTimeoutTimerBase + id).
    static constexpr unsigned kDisplayTimeoutMs = 10000;

    // Created not present (runs the defaults).
    ChannelObjectDbase(int id, const QString& name, int typeCode, int category);
    ~ChannelObjectDbase() override;

    // Empties the unit-ID queue; clears the call-detect and display-hold flags and the popup choice.
    void ResetRunTimeState() override;
    // Base, then not present, every field to its reset value, one default interface, default aliases.
    void ResetToDefaults() override;
    // n = 0: back to defaults (0); n = 1: selected 0xFFFF, count 1, site mode 0 (1); else 0.
    // Nothing (0) when interface n does not exist.
    int RemoveInterfaceConfig(int n);

    // ---- Sites
    void SetSiteMode(int mode);
    int GetSiteMode() const { return m_nSiteMode; }
    // Stores n; in site mode 2 also makes interface n (or 0 for n >= count) current.
    void SetSelectedInterface(int n);
    int GetSelectedInterface() const { return m_nSelectedInterface; }
    // Modes 1 and 3 store the count; mode 2 creates or deletes interface objects to match; else 1.
    void SetInterfaceCount(int count);
    int GetInterfaceCount() const { return m_nInterfaceCount; }
    // The index of the interface the channel shows: the selected one when the site mode is not 0, else 0.
    int GetShownInterfaceIndex() const { return m_nSiteMode != 0 ? m_nSelectedInterface : 0; }
    // Sizes the site-name list to the interface count with default names for new entries.
    void RebuildSiteNames(bool clear);
    const QStringList& GetSiteNames() const { return m_siteNames; }
    QStringList& SiteNames() { return m_siteNames; }
    // Site mode 3: when the selected site (0-4) is down, selects the first site that is up.
    void CheckSiteFailover();

    // ---- Interfaces
    // The interface object n (its low byte), or null when there is none.
    ChannelDbaseInterfaceSpecificData* GetInterface(int n) const;
    ChannelDbaseInterfaceSpecificData* GetCurrentInterface() const { return m_pCurrentInterface; }
    // 1 when slot n holds an interface object.
    int InterfaceExists(int n) const { return GetInterface(n) ? 1 : 0; }

    // ---- Operability
    bool IsOperationalFor(const ChannelDbaseInterfaceSpecificData* data) const;
    bool IsOperational() const { return IsOperationalFor(m_pCurrentInterface); }
    bool IsInterfaceOperational(int n) const { return IsOperationalFor(GetInterface(n)); }
    // Operational and allowed by the link mode.
    bool IsAvailable() const;
    int IsEnabledAtConsole() const { return m_bEnabledAtConsole; }
    // Each of these stores its value and, when operability changed, lets the page list revalidate.
    void SetEnabledAtConsole(int value);
    void SetCurrentSignalingType(int type);
    void SetInterfaceSignalingType(int n, int type);
    void SetInterfaceLinkUp(int n, int value);
    void SetInterfaceReady(int n, int value);

    // ---- Display texts and timers
    void UpdateDisplayText(bool stopTimer);
    // UpdateDisplayText(true) when the current interface is Trevi.
    void RefreshTreviDisplayText();
    // Restarts timer 9000 + id (10 s) that empties the status texts.
    void StartDisplayTimeout();
    // Restarts main-frame timer id + base with elapse ms; nothing without a main frame.
    void RestartTimer(unsigned base, unsigned elapseMs) const;
    void SetSecondLineText(const QString& text, int highlight);
    QString GetDisplayText() const { return m_csDisplayText; }
    // The caller text of the current or last call.
    QString GetCallerText() const { return m_csCallText; }

    // ---- Unit IDs
    // Formats the 12-byte unit ID (Trevi: by the interface's format; else the first
    // word as a decimal) and pushes (text, label) into the queue.
    void AddToUnitIdQueue(const QString& label, const QByteArray& unitId);
    const UnitIdQueue& GetUnitIdQueue() const { return m_unitIdQueue; }
    QString GetTreviPrivateId() const;
    // The private ID, or its caller-ID alias.
    QString GetTreviPrivateIdLabel() const;

    // ---- Emergency records (newest first)
    void AddEmergencyRecord(const ChannelDbaseEmergDB& record);
    // True on a Trevi current interface, else when record n's first unit-ID word equals word.
    bool EmergencyRecordMatches(int n, std::uint32_t word) const;
    std::deque<ChannelDbaseEmergDB>& EmergencyRecords() { return m_emergencyRecords; }
    const std::deque<ChannelDbaseEmergDB>& EmergencyRecords() const { return m_emergencyRecords; }

    // ---- Record-level getters of the current interface
    int GetTreviGroupCallArea() const;
    int GetTreviTalkgroup() const;
    int GetTreviTalkgroupFlag() const;
    int GetCurrentTalkgroupCount() const;
    int GetTreviGroupCallModifier() const;
    int GetTreviCallMode() const;
    int GetTreviStatus() const;
    int GetCurrentInterfaceValue() const;  // active Trevi call type
    // State of text indicator n (17-42); 0 outside.
    int GetDigitalIndicatorState(int n) const;
    std::uint8_t GetVolume() const { return m_nVolume; }
    int GetEmergencyState() const { return m_nEmergencyState; }

    // ---- Interface accessors (bad index: logged, -1 / nothing)
    int GetInterfaceFrequency(int n) const;
    int GetInterfaceFrequencyCount(int n) const;
    int GetInterfacePrivateLine(int n) const;
    int GetInterfaceEncryption(int n) const;
    int GetInterfaceRepeatDisable(int n) const;
    int GetInterfaceTakeover(int n) const;
    int GetInterfaceWildcard(int n, int which) const;
    int GetSignalingType(int n) const;
    // The signalling type of the current interface; CHAN_SIG_NONE without one.
    int GetCurrentSignalingType() const;
    int GetMobileType(int n) const;
    int GetInterfaceMuteR2(int n) const;
    int GetInterfaceMode(int n) const;
    int GetInterfaceCrossMode(int n) const;
    int GetInterfacePhonePatchInhibit(int n) const;
    int GetInterfaceScanControl(int n) const;
    int GetInterfaceAutoKey(int n) const;
    int GetInterfaceKeyIndex(int n) const;
    int GetInterfaceCkr(int n) const;  // selected key
    std::uint32_t GetFeatureMenuMask(int n) const;
    int GetUpDownFunction(int n) const;
    int GetTalkgroupCount(int n) const;  // -1 bad index
    int GetActiveCallType(int n) const;
    int GetCallMode(int n) const;
    int GetGroupCallArea(int n) const;
    int GetGroupCallModifier(int n) const;
    int GetInterfaceFlag(int n) const;  // marker tone available; 0 bad index

    void SetInterfaceFrequency(int n, int value);
    void SetInterfaceFrequencyCount(int n, int value);
    void SetInterfacePrivateLine(int n, int value);
    void SetInterfacePrivateLineCount(int n, int value);
    void SetInterfaceEncryption(int n, int value);
    void SetInterfaceRepeatDisable(int n, int value);
    void SetInterfaceTakeover(int n, int value);
    void SetInterfaceWildcardCount(int n, int value);
    void SetInterfaceMuteR2(int n, int value);
    void SetInterfaceMode(int n, int value);
    void SetInterfaceCrossMode(int n, int value);
    void SetInterfacePhonePatchInhibit(int n, int value);
    void SetInterfaceScanControl(int n, int value);
    void SetInterfaceAutoKey(int n, int value);
    void SetInterfaceKeyIndex(int n, int value);
    void SetInterfaceCkr(int n, int value);  // selected key
    void SetInterfaceKeyInUse(int n, int value);
    void SetInterfaceCkrMask(int n, int high, int low);
    void SetDigitalModeKind(int n, int value);
    void SetFeatureMenuMask(int n, std::uint32_t mask);
    void SetUpDownFunction(int n, int value);
    void SetIndicatorLayout(int n, int value);
    // Display size of interface n: 0 small, 1 medium, 2 full (2 for a new interface).
    int GetDisplaySize(int n) const;
    void SetDisplaySize(int n, int size);
    // Indicator layout flag of interface n (0 for a new interface).
    int GetIndicatorLayout(int n) const;
    void SetTrailingIdDelay(int n, int value);
    void SetElementPosition(int n, int entry, int value);
    void SetMobileType(int n, int type);
    // Stores the wildcard state: n = 1 wildcard 1, any other n wildcard 2.
    void SetWildcardState(int n, int value);

    // ---- Trevi state
    void SetTreviTalkgroup(int n, int talkgroup, int flag);
    void SetTreviStatus(int n, int status);
    // Group call area, talkgroup (flag 0), modifier := value; marker tone by value.
    void SetTreviFeatureState(int n, int value);

    // ---- Voting receivers
    void SetReceiverCell(int n, int position, int cell);
    int GetReceiverCell(int position) const;
    void RemoveReceiverCell(int n, int position);
    void ClearReceiverCells();

    // ---- Keys and names
    int GetMobileKeyCount(int n) const;
    int GetMobileSoftKeyCount(int n) const;
    int GetCkrCount(int n) const;
    static QString GetMobileKeyDefaultName(int type, int key);
    static QString GetMobileSoftKeyDefaultName(int type, int key);
    static QString GetMobileSoftKeyLetter(int type, int key);
    int GetMobileSoftKeyIndex(int n, int keyCode) const;
    QString GetMobileSoftKeyName(int n, int keyCode) const;
    QString GetCurrentMobileSoftKeyName(int keyCode) const;
    QString GetSignalingTypeName(int n) const;

    // ---- Aliases
    void RebuildFrequencyNames(int n);
    void RebuildCkrNames(int n);
    void RebuildMobileKeyNames(int n);
    void RebuildTalkgroupNames(int n);
    void ResetInterfaceAliases(int n);
    void ResetAliasesToDefaults();
    // Resizes list to count; entries from the old length on become the string formatted with i + 1.
    static void FillDefaultNames(QStringList& list, int count, int stringId);
    void ReplaceAliasList(QStringList& list, const QStringList& source, bool refresh);
    void SetTalkgroupNames(int n, const QStringList& source);

    // ---- Configuration file section
    // Writes the channel's section: head 2730, channel number, interface count
    // and volume, the site names, and per interface its layout and aliases.
    void WriteConfig(TextLineWriter& file) const;
    // Reads the rest of a section of head headId (2725-2730, the version is
    // headId - 2725) after its channel number line. Problems are posted as
    // message boxes; the load goes on.
    void ReadConfig(TextLineReader& file, int headId);
    // Ids 2725-2727: nothing to read. 2728-2730: the site-name block. False for any other id.
    bool ReadSiteAliasBlock(TextLineReader& file, int headId, int interfaceCount);

    // ---- Feature availability
    void ResetInterfaceFeatures(int n);
    void NormalizeInterfaceSettings(int n);
    void NormalizeIndicatorLayout(int n);
    void NormalizeUpDownFunction(int n);
    void NormalizeElementLayout(int n);
    void RestrictFeatureMenuMask(int n);
    std::uint32_t GetAvailableFeatureMaskConventional(int n) const;
    std::uint32_t GetAvailableFeatureMaskConvPavo(int n) const;
    std::uint32_t GetAvailableFeatureMaskTrevi(int n) const;
    std::uint32_t GetAvailableFeatureMaskMobile(int n) const;

    // ---- Commands (message 42) and Trevi features (message 75)
    void Transmit(int on);
    void SendMute();
    void SendSelect();
    void SetVolume(int volume);
    void SendFrequency(int frequency);
    void SendSite(int site);
    void SendPrivateLine(int privateLine);
    void SendClearCoded();
    void SendRepeatDisable();
    void SendTakeover();
    void SendWildcard(int wildcard);
    void SendAuxIo(int auxIo, int pressed);
    void SendKey(int keyCode, int pressed);
    void SendMuteR2();
    void SendMode(int mode);
    void SendPatchInhibit();
    void SendScanControl();
    void SendCkr(int key);
    void SendAutoKey();
    void SendKeyIndex();
    void SendMarkerTone();
    // [0, code, channel, site]: site is the selected interface's low byte when the site mode is not 0.
    QByteArray BuildFeatureHeader(ChanFeatureCode code) const;
    void SendTreviTalkgroup(int talkgroup);
    void ToggleTreviGroupCallArea();
    void SendTreviCallMode(int mode);
    void ToggleTreviGroupCallModifier();
    void SendTreviPrivateId(const QString& unitId);
    void SendTreviStatus(int status);
    void SendTreviExitActiveService();
    void SendTreviCallId(const QString& unitId);

    // ---- State (read and written by the channel messages, the main frame and the views)
    int m_nActivityState = 0;
    int m_nTransmitState = 0;
    int m_nPatchState = 0;
    int m_nAuxIo1State = kFeatureNotConfigured;
    int m_nAuxIo1Kind = 0;
    int m_nAuxIo2State = kFeatureNotConfigured;
    int m_nAuxIo2Kind = 0;
    int m_nMuteState = 0;
    int m_nSelected = 0;
    int m_nEmergencyState = 0;
    std::uint8_t m_nVolume = 8;
    int m_nLinkMode = 0;
    std::uint8_t m_nLinkedChannel = 255;
    int m_bCallDetect = 0;
    int m_bDisplayHold = 0;
    QString m_csCallText;
    std::array<QString, 2> m_csRadioDisplayText;
    QString m_csDisplayText;
    std::uint8_t m_nDisplayTextHighlight = 0;
    QString m_csCallTypeText;
    QString m_csStatusText;
    QString m_csStatusText2;
    int m_nAuxIo1Second = 0;
    int m_nAuxIo2Second = 0;
    int m_nTxTimeoutWarning = 0;
    int m_nTxTimeout = 0;
    int m_nFrequencySelectionOff = 0;
    std::array<std::uint8_t, 2> m_markerTone{255, 255};
    int m_bTalkgroupText = 0;
    int m_bDisplayTimerRunning = 0;
    int m_nPopupChoice = 0;

private:
    // The interface object n, or null after logging a failed verification.
    ChannelDbaseInterfaceSpecificData* Checked(int n) const;
    void SendCommand(std::initializer_list<int> bytes) const;
    void SendFeature(ChanFeatureCode code, std::initializer_list<int> args) const;
    void SendTreviUnitId(ChanFeatureCode code, const QString& unitId) const;
    // Revalidates the page list when the operability went from before to now.
    void NotifyOperabilityChange(bool before, bool after) const;

    int m_nSelectedInterface = kFeatureNotConfigured;
    int m_nSiteMode = 0;
    int m_nInterfaceCount = 1;
    int m_bEnabledAtConsole = 0;
    UnitIdQueue m_unitIdQueue;
    QStringList m_siteNames;
    std::vector<std::unique_ptr<ChannelDbaseInterfaceSpecificData>> m_interfaces;
    ChannelDbaseInterfaceSpecificData* m_pCurrentInterface = nullptr;
    std::deque<ChannelDbaseEmergDB> m_emergencyRecords;
};
