#pragma once
// The state of one interface (site) of a radio channel: its signalling, its
// configured features and their live values, its name lists, its element layout
// and its voting receivers. Features follow the convention of channel_codes.h:
// 0xFFFF not configured, 0xFFFE configured without a reported value.

#include "console/channel_codes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>
#include <vector>

class ChannelInterfaceData {
public:
    static constexpr int kElementCount = 58;
    static constexpr int kTextIndicatorCount = 26;  // indicators 17-42
    static constexpr int kSiteCount = 6;

    ChannelInterfaceData();
    virtual ~ChannelInterfaceData() = default;

    // Display size 2, up/down 0, menu mask 0, indicator layout 0, every element
    // hidden except entry 0 (0) and entry 1 (1).
    void ResetLayout();
    // Stores the status for unit-ID format 7; any other format: not configured.
    void SetTreviStatus(int status) {
        m_nTreviStatus = m_nUnitIdFormat == 7 ? status : kFeatureNotConfigured;
    }

    int m_nFrequency = kFeatureNotConfigured;
    int m_nFrequencyCount = 0;
    int m_nPrivateLine = kFeatureNotConfigured;
    int m_nPrivateLineCount = 0;
    int m_nEncryption = kFeatureNotConfigured;
    int m_nEncryptionDetail = 0;
    int m_nRepeatDisable = kFeatureNotConfigured;
    int m_nTakeover = kFeatureNotConfigured;
    int m_nWildcard1 = kFeatureNotConfigured;
    int m_nWildcard2 = kFeatureNotConfigured;
    int m_nWildcardCount = 0;
    int m_nUnitIdFormat = 0;
    int m_nSignalingType = CHAN_SIG_NONE;
    int m_nMobileType = 0;
    int m_nMuteR2 = kFeatureNotConfigured;
    int m_nMode = kFeatureNotConfigured;
    int m_nCrossMode = kFeatureNotConfigured;
    int m_nPhonePatchInhibit = kFeatureNotConfigured;
    int m_nScanControl = kFeatureNotConfigured;
    int m_nAutoKey = kFeatureNotConfigured;
    int m_nKeyIndex = kFeatureNotConfigured;
    int m_nSelectedKey = kFeatureNotConfigured;
    int m_nKeyInUse = kFeatureNotConfigured;
    int m_nCkrMask = 0;
    std::uint8_t m_nDigitalModeKind = 0;
    int m_nIndicatorLayout = 0;
    std::uint32_t m_nFeatureMenuMask = 0;
    std::uint16_t m_nTrailingIdDelay = 0;
    int m_bLinkUp = 0;
    int m_bReady = 0;
    int m_bTreviReady = 1;
    std::array<int, kSiteCount> m_siteStatus{};
    std::array<ChanDigitalIndicatorState, kTextIndicatorCount> m_textIndicators{};
    int m_nDisplaySize = 2;
    int m_nUpDownFunction = 0;
    QStringList m_frequencyNames;
    QStringList m_mobileKeyNames;
    QStringList m_softKeyNames;
    QStringList m_ckrNames;
    QStringList m_talkgroupNames;
    std::array<ChanElementsPosAndSizesEnum, kElementCount> m_elementLayout{};
    // Receiver-cell index by position (at most 64); -1 where no cell is.
    std::vector<int> m_votingReceivers;
    int m_nActiveCallType = kFeatureNotConfigured;
    int m_nCallMode = kFeatureNotConfigured;
    int m_nGroupCallArea = kFeatureNotConfigured;
    int m_nCurrentTalkgroup = kFeatureNotConfigured;
    std::uint8_t m_nTalkgroupFlag = 0;
    std::uint8_t m_nTalkgroupCount = 0;
    int m_nGroupCallModifier = kFeatureNotConfigured;
    int m_nTreviStatus = kFeatureNotConfigured;
    QString m_csPrivateId;
    int m_bMarkerToneAvailable = 1;
    // Paging option bits: on a conventional digital interface bit 0 admits
    // ordinary pages, bit 1 decimal unit-ID pages. No message sets them yet.
    std::uint8_t m_nPagingOptions = 0;
};
