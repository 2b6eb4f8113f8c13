#pragma once
// The two numbering spaces of back-end messages, kept in one list each.
//
// The same number means different things in the two directions, so a type is
// always read together with its direction. The enums, the dispatcher's factory
// and the table tests are all generated from the lists below; a type missing
// from a list has no meaning and an incoming one is dropped.

#include <cstdint>

// Console to back-end: X(value, name). PC to COP 1-75, PC to CAB 192-201.
// clang-format off
#define TAVRO_OUTBOUND_MSG_TYPES(X) \
    X(1, PCCOP_ALARM) \
    X(2, PCCOP_ALERT) \
    X(3, PCCOP_ALL_MUTE) \
    X(4, PCCOP_BASE_INTERCOM) \
    X(5, PCCOP_RING) \
    X(6, PCCOP_COMMON_TRANSMIT) \
    X(7, PCCOP_MONITOR) \
    X(8, PCCOP_HOLD) \
    X(9, PCCOP_RELEASE) \
    X(10, PCCOP_FLASH) \
    X(11, PCCOP_SAFETY) \
    X(12, PCCOP_SUPERVISORY) \
    X(13, PCCOP_PHONE_ICOM) \
    X(14, PCCOP_PUBLIC_ADDRESS) \
    X(16, PCCOP_TIME_DATE) \
    X(17, PCCOP_VOLUME_SETTINGS) \
    X(18, PCCOP_TEST_MODE) \
    X(24, PCCOP_SYSTEM_RESET) \
    X(25, PCCOP_CONFIG_REQUEST) \
    X(26, PCCOP_CONFIG_ACK) \
    X(27, PCCOP_LOGOUT) \
    X(28, PCCOP_LOGIN) \
    X(29, PCCOP_KEEP_ALIVE) \
    X(30, PCCOP_T1_STATUS_REQUEST) \
    X(31, PCCOP_INTERCOM_SELECT) \
    X(32, PCCOP_TELEPHONE) \
    X(34, PCCOP_ENABLE_DISABLE) \
    X(36, PCCOP_CURRENT_RAC_REQUEST) \
    X(37, PCCOP_ENTER_RAC) \
    X(40, PCCOP_GENERAL_IO) \
    X(41, PCCOP_BITSET) \
    X(42, PCCOP_CHANNEL_COMMAND) \
    X(45, PCCOP_RADIO_ASSIST) \
    X(46, PCCOP_PHONE_ASSIST) \
    X(47, PCCOP_CALL_DIRECTOR) \
    X(50, PCCOP_CHANNEL_SIGNALING) \
    X(51, PCCOP_MANUAL_PAGE) \
    X(52, PCCOP_PAGE_ABORT) \
    X(54, PCCOP_PATCH) \
    X(58, PCCOP_EMERGENCY_ACO) \
    X(59, PCCOP_MSEL) \
    X(60, PCCOP_MSEL_TX) \
    X(61, PCCOP_STATUS_TEXT_CLEAR) \
    X(64, PCCOP_CONSOLE_SETTINGS) \
    X(65, PCCOP_T3_STATUS_REQUEST) \
    X(66, PCCOP_PAGE_START) \
    X(67, PCCOP_PAGE_BUTTON) \
    X(68, PCCOP_SPEED_DIAL) \
    X(69, PCCOP_RECEIVER_CELL) \
    X(70, PCCOP_HEADSET_SPLIT) \
    X(71, PCCOP_PP_MSEL) \
    X(72, PCCOP_PP_APB) \
    X(73, PCCOP_FIRE_AMP) \
    X(74, PCCOP_COMM_CAPABILITY_REQUEST) \
    X(75, PCCOP_CHANNEL_FEATURE) \
    X(192, PCCAB_CONFIG) \
    X(193, PCCAB_LOGOUT) \
    X(194, PCCAB_TEST_MODE) \
    X(195, PCCAB_TEST_TONE) \
    X(196, PCCAB_TEST_MICROPHONE) \
    X(197, PCCAB_TONE_TO_INTERFACE) \
    X(198, PCCAB_MIC_SENSITIVITY) \
    X(199, PCCAB_VOLUME_SETTINGS) \
    X(200, PCCAB_MIC_AGC) \
    X(201, PCCAB_CALL_DIRECTOR)
// clang-format on

// Back-end to console: X(value, name, class, progress, source, length, bytes).
// progress: when a dispatch of this type advances the login progress bar
//   (Always; Download, only while the configuration download runs; Never).
// source: what the class is built from (Message, the Msg itself; Buffer, the
//   zero-padded 28-byte copy of the payload).
// length, bytes: the payload length the type needs (AtLeast or Exactly that
//   many bytes); the dispatcher drops a message of another length unprocessed.
//   Rules that depend on the payload's values stay in the class's Accepts().
// clang-format off
#define TAVRO_INBOUND_MSG_TYPES(X) \
    X(1, COPPC_ALARM, CopPcAlarmMsg, Download, Message, AtLeast, 2) \
    X(2, COPPC_ALERT, CopPcAlertMsg, Download, Message, AtLeast, 2) \
    X(3, COPPC_ALL_MUTE, CopPcAllMuteMsg, Download, Message, AtLeast, 1) \
    X(4, COPPC_BASE_INTERCOM, CopPcBaseIntercomMsg, Never, Message, AtLeast, 1) \
    X(5, COPPC_RING, CopPcRingMsg, Download, Message, AtLeast, 1) \
    X(6, COPPC_LOG_ERROR_TO_PC, CopPcLogErrorToPc, Never, Message, AtLeast, 0) \
    X(7, COPPC_MONITOR, CopPcMonitorMsg, Never, Message, AtLeast, 1) \
    X(8, COPPC_HOLD, CopPcHoldMsg, Download, Message, Exactly, 1) \
    X(9, COPPC_RELEASE, CopPcReleaseMsg, Download, Message, Exactly, 1) \
    X(10, COPPC_FLASH, CopPcFlashMsg, Never, Message, AtLeast, 1) \
    X(11, COPPC_SAFETY, CopPcSafetyMsg, Never, Message, AtLeast, 1) \
    X(12, COPPC_SUPERVISORY, CopPcSupervisoryMsg, Download, Message, AtLeast, 1) \
    X(13, COPPC_PHONE_ICOM, CopPcPhoneIcomMsg, Never, Message, AtLeast, 1) \
    X(14, COPPC_PUBLIC_ADDRESS, CopPcPublicAddressMsg, Never, Message, AtLeast, 2) \
    X(15, COPPC_TIME_DATE, CopPcTimeDate, Always, Message, AtLeast, 9) \
    X(18, COPPC_T1_STATUS, CopPcT1Status, Never, Message, AtLeast, 20) \
    X(22, COPPC_BEGIN_CONFIG, CopPcBeginConfig, Never, Message, AtLeast, 0) \
    X(23, COPPC_MILESTONE_CONFIG, CopPcMileStoneConfig, Never, Message, AtLeast, 0) \
    X(24, COPPC_END_CONFIG, CopPcEndConfig, Never, Message, AtLeast, 2) \
    X(25, COPPC_CHANNEL, CopPcChannelMessage, Download, Message, AtLeast, 2) \
    X(26, COPPC_PASSWORD_ACCEPTANCE, CopPcPasswordAcceptance, Never, Message, AtLeast, 3) \
    X(28, COPPC_CONFIG_NODE_ID, CopPcConfigNodeID, Always, Message, Exactly, 2) \
    X(29, COPPC_TELEPHONE_AT_OTHER_CSLE_STATUS, CopPcTelephoneAtOtherCsleStatus, Never, Message, Exactly, 3) \
    X(30, COPPC_KEYPAD_LEDS, CopPcKeypadLeds, Always, Message, AtLeast, 2) \
    X(31, COPPC_NUM_OF_CONFIG, CopPcNumOfConfigMsg, Always, Message, Exactly, 2) \
    X(33, COPPC_INTERCOM_STATUS, CopPcIntercomStatus, Never, Message, AtLeast, 2) \
    X(34, COPPC_TELEPHONE_STATUS, CopPcTelephoneStatus, Never, Message, Exactly, 5) \
    X(36, COPPC_CONFIG_CONSOLE_ENABLE, CopPcConfigConsoleEnable, Always, Message, Exactly, 18) \
    X(37, COPPC_ENABLE_DISABLE, CopPcEnableDisable, Never, Message, AtLeast, 5) \
    X(38, COPPC_SOFTWARE_NUMBER, CopPcSoftwareNumber, Download, Message, AtLeast, 19) \
    X(39, COPPC_STRING_TO_DISPLAY, CopPcStringToDisplay, Never, Message, AtLeast, 4) \
    X(41, COPPC_INTERCOM_CONFIG, CopPcIntercomConfig, Always, Message, AtLeast, 10) \
    X(42, COPPC_TELEPHONE_CONFIG, CopPcTelephoneConfig, Always, Message, AtLeast, 12) \
    X(44, COPPC_CALLER_ID, CopPcCallerId, Never, Message, AtLeast, 1) \
    X(46, COPPC_CURRENT_RAC, CopPcCurrentRAC, Never, Message, AtLeast, 3) \
    X(47, COPPC_PA_CONFIG, CopPcPAConfig, Always, Message, AtLeast, 10) \
    X(48, COPPC_GENERAL_IO_STATUS, CopPcGeneralIOStatus, Never, Message, AtLeast, 5) \
    X(49, COPPC_GENERAL_IO_CONFIG, CopPcGeneralIOConfig, Always, Message, AtLeast, 18) \
    X(53, COPPC_RADIO_ASSIST, CopPcRadioAssistMsg, Never, Message, AtLeast, 1) \
    X(54, COPPC_PHONE_ASSIST, CopPcPhoneAssistMsg, Never, Message, AtLeast, 1) \
    X(55, COPPC_CALL_DIRECTOR, CopPcCallDirectorMsg, Download, Message, AtLeast, 4) \
    X(57, COPPC_CONFIG_GENERAL_INFO, CopPcConfigGeneralInfo, Always, Message, AtLeast, 6) \
    X(58, COPPC_PAGE_FORMAT_CONFIGURATION, CopPcPageFormatConfiguration, Always, Message, AtLeast, 13) \
    X(59, COPPC_PAGE_CUSTOM_CONFIGURATION, CopPcPageCustomConfiguration, Always, Message, AtLeast, 5) \
    X(60, COPPC_LAST_INBOUND_ID, CopPcLastInboundID, Never, Message, AtLeast, 7) \
    X(61, COPPC_ANSWER_MANUAL_PAGE, CopPcAnswerManualPage, Never, Message, AtLeast, 6) \
    X(62, COPPC_STATUS_MANUAL_PAGE, CopPcStatusManualPage, Never, Message, Exactly, 6) \
    X(65, COPPC_PATCH, CopPcPatchMsg, Never, Message, AtLeast, 2) \
    X(66, COPPC_ACT_LOG_CALL_DETECT, CopPcActLogCallDetect, Never, Message, AtLeast, 2) \
    X(67, COPPC_ACT_LOG_CALLER_ID_DETECT, CopPcActLogCallerIDDetect, Download, Message, AtLeast, 9) \
    X(69, COPPC_MULTI_SELECT, CopPcMultiSelect, Never, Message, AtLeast, 3) \
    X(70, COPPC_APB, CopPcAPB, Never, Message, AtLeast, 3) \
    X(71, COPPC_TX_TIMEOUT, CopPcTxTimeoutMsg, Never, Message, AtLeast, 2) \
    X(72, COPPC_T3_STATUS, CopPcT3Status, Never, Message, AtLeast, 22) \
    X(73, COPPC_FB_LABEL, CopPcFBLabelMsg, Always, Message, AtLeast, 2) \
    X(74, COPPC_IS_PAGE_SAFETY_ON, CopPcIsPageSafetyOn, Never, Message, AtLeast, 3) \
    X(75, COPPC_SELECTED_CHANNEL_ANSWER, CopPcSelectedChannelAnswer, Never, Message, AtLeast, 1) \
    X(76, COPPC_VOICE_ANNOTATION_ANSWER, CopPcVoiceAnnotationAnswer, Never, Message, AtLeast, 3) \
    X(77, COPPC_SPEED_DIAL, CopPcSpeedDialMsg, Download, Message, AtLeast, 2) \
    X(78, COPPC_RECEIVER_CELL_CONFIG, CopPcReceiverCellConfig, Download, Message, Exactly, 15) \
    X(79, COPPC_RECEIVER_CELL_STATUS, CopPcReceiverCellStatus, Never, Message, Exactly, 3) \
    X(80, COPPC_UPDATE_XBUSY, CopPcUpdateXBusy, Never, Message, Exactly, 17) \
    X(81, COPPC_HEADSET_SPLIT, CopPcHeadSetSplit, Never, Message, AtLeast, 1) \
    X(82, COPPC_CONFIG_PP_MSEL, CopPcConfigPpMSel, Download, Message, AtLeast, 5) \
    X(83, COPPC_PP_MSEL, CopPcPpMSel, Never, Message, AtLeast, 3) \
    X(84, COPPC_PP_APB, CopPcPpAPB, Never, Message, AtLeast, 3) \
    X(85, COPPC_FIRE_AMP, CopPcFireAmpMessage, Download, Message, AtLeast, 1) \
    X(86, COPPC_LIVE_UPDATE, CopPcLiveUpdateMessage, Never, Message, AtLeast, 1) \
    X(87, COPPC_COMM_CAPABILITY, CopPcCommCapability, Never, Message, AtLeast, 2) \
    X(88, COPPC_CROSS_BUSY_INFO, CopPcCrossBusyInfo, Download, Message, AtLeast, 1) \
    X(89, COPPC_TREVI, CopPcTreviMsg, Never, Buffer, AtLeast, 0) \
    X(90, COPPC_ACTIVITY_LOG, CopPcActivityLogMsg, Never, Buffer, AtLeast, 0) \
    X(91, COPPC_PHONE_DIALED_DIGITS, CopPcPhoneDialedDigits, Never, Message, AtLeast, 1) \
    X(192, CABPC_HW_AND_SW_NUMBER, CabPcHwAndSwNumberMsg, Never, Message, AtLeast, 10) \
    X(193, CABPC_READY_TO_CONNECT_TO_COP, CabPcReadyToConnectToCop, Never, Message, AtLeast, 0) \
    X(194, CABPC_LINK_WITH_COP_DOWN, CabPcLinkWithCopDown, Never, Message, AtLeast, 0) \
    X(195, CABPC_SENSE_STATE, CabPcSenseState, Never, Message, AtLeast, 8) \
    X(196, CABPC_HARDWARE_INFO, CabPcHardwareInfo, Never, Message, AtLeast, 48)
// clang-format on

enum OutboundMsgType : std::uint8_t {
#define TAVRO_OUTBOUND_ENUM(value, name) name = value,
    TAVRO_OUTBOUND_MSG_TYPES(TAVRO_OUTBOUND_ENUM)
#undef TAVRO_OUTBOUND_ENUM
};

enum InboundMsgType : std::uint8_t {
#define TAVRO_INBOUND_ENUM(value, name, cls, progress, source, length, bytes) name = value,
    TAVRO_INBOUND_MSG_TYPES(TAVRO_INBOUND_ENUM)
#undef TAVRO_INBOUND_ENUM
};

// When the dispatch of an incoming type advances the login progress bar.
enum class MsgProgress { Always, Download, Never };

// What an incoming class is constructed from.
enum class MsgSource { Message, Buffer };

// How an incoming type's payload length is checked against its byte count.
enum class MsgLength { AtLeast, Exactly };

// True when the incoming type has a class.
bool IsInboundMsgType(std::uint8_t type);
// The progress rule of an incoming type (Never for an unlisted one).
MsgProgress InboundMsgProgress(std::uint8_t type);
// True when a payload of length bytes has the length the incoming type needs
// (false for an unlisted type).
bool InboundLengthFits(std::uint8_t type, int length);
// True when the outgoing type is one the console may send.
bool IsOutboundMsgType(std::uint8_t type);
