#pragma once
// The fixed list of page-object pictures: one entry per picture the page objects
// and several dialogs draw, in load order. A few files stand in more than one
// entry; each such entry is loaded and held on its own.
//
// The file names are those the pictures were first made under; the picture
// folder holds one SVG per name with the same stem, found without regard to case.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <string_view>

// X(member, file name) in load order.
#define TAVRO_PAGE_OBJECT_PICTURES(X)                                     \
    /* channel control: call indicator */                                 \
    X(callbusy, "callbusy.emf")                                           \
    X(call_ind, "call_ind.emf")                                           \
    X(CALLBUSY_ANALOG, "CALLBUSY_ANALOG.EMF")                             \
    X(CALL_IND_ANALOG, "CALL_IND_ANALOG.EMF")                             \
    X(CALLBUSY_CLEAR, "CALLBUSY_CLEAR.EMF")                               \
    X(CALL_IND_CLEAR, "CALL_IND_CLEAR.EMF")                               \
    X(CALLBUSY_CODED, "CALLBUSY_CODED.EMF")                               \
    X(CALL_IND_CODED, "CALL_IND_CODED.EMF")                               \
    X(CALLBUSY_NOCRYPT, "CALLBUSY_NOCRYPT.EMF")                           \
    X(CALL_IND_NOCRYPT, "CALL_IND_NOCRYPT.EMF")                           \
    /* code squelch */                                                    \
    X(codesql1, "codesql1.emf")                                           \
    X(codesql2, "codesql2.emf")                                           \
    X(codesql3, "codesql3.emf")                                           \
    X(codesql4, "codesql4.emf")                                           \
    X(codesql5, "codesql5.emf")                                           \
    X(codesql6, "codesql6.emf")                                           \
    X(codesql7, "codesql7.emf")                                           \
    X(codesql8, "codesql8.emf")                                           \
    /* frequency */                                                       \
    X(freq1, "freq1.emf")                                                 \
    X(freq2, "freq2.emf")                                                 \
    X(freq3, "freq3.emf")                                                 \
    X(freq4, "freq4.emf")                                                 \
    X(freq5, "freq5.emf")                                                 \
    X(freq6, "freq6.emf")                                                 \
    X(freq7, "freq7.emf")                                                 \
    X(freq8, "freq8.emf")                                                 \
    X(freq9, "freq9.emf")                                                 \
    X(freq10, "freq10.emf")                                               \
    X(freq11, "freq11.emf")                                               \
    X(freq12, "freq12.emf")                                               \
    X(freq13, "freq13.emf")                                               \
    X(freq14, "freq14.emf")                                               \
    X(freq15, "freq15.emf")                                               \
    X(freq16, "freq16.emf")                                               \
    /* mute button */                                                     \
    X(mutebut, "mutebut.emf")                                             \
    X(mute_un, "mute_un.emf")                                             \
    X(mute_un_dis, "mute_un_dis.emf")                                     \
    X(ALL_MUTE_CHANNEL, "ALL_MUTE_CHANNEL.emf")                           \
    /* transmit */                                                        \
    X(tx_busy, "tx_busy.emf")                                             \
    X(tx_but, "tx_but.emf")                                               \
    X(tx_but_dis, "tx_but_dis.emf")                                       \
    X(txerr, "txerr.emf")                                                 \
    X(tx, "tx.emf")                                                       \
    X(Dig_TX_Off_Busy_Blink, "Dig_TX_Off_Busy_Blink.emf")                 \
    X(Dig_TX_On_Busy_On, "Dig_TX_On_Busy_On.emf")                         \
    X(Dig_TX_On_Busy_Blink, "Dig_TX_On_Busy_Blink.emf")                   \
    X(Dig_TX_Blink_Busy_Off, "Dig_TX_Blink_Busy_Off.emf")                 \
    X(Dig_TX_Blink_Busy_On, "Dig_TX_Blink_Busy_On.emf")                   \
    X(Dig_TX_Blink_Busy_Blink, "Dig_TX_Blink_Busy_Blink.emf")             \
    /* other channel indicators and buttons */                            \
    X(takeover, "takeover.emf")                                           \
    X(takeoveroff, "takeoveroff.emf")                                     \
    X(repeat, "repeat.emf")                                               \
    X(repeat_disable, "repeat_disable.emf")                               \
    X(sitesel1, "sitesel1.emf")                                           \
    X(sitesel2, "sitesel2.emf")                                           \
    X(sitesel3, "sitesel3.emf")                                           \
    X(sitesel4, "sitesel4.emf")                                           \
    X(sitesel5, "sitesel5.emf")                                           \
    X(disabled, "disabled.emf")                                           \
    X(failed, "failed.emf")                                               \
    X(channel_up, "channel_up.emf")                                       \
    X(channel_down, "channel_down.emf")                                   \
    X(channel_up_dis, "channel_up_dis.emf")                               \
    X(channel_down_dis, "channel_down_dis.emf")                           \
    X(wildcard1, "wildcard1.emf")                                         \
    X(wildcard2, "wildcard2.emf")                                         \
    X(encryptionon, "encryptionon.emf")                                   \
    X(CROSS_MODE_CLEAR_CODED_ON, "CROSS_MODE_CLEAR_CODED.emf")            \
    X(encryptionoff, "encryptionoff.emf")                                 \
    X(CROSS_MODE_CLEAR_CODED_OFF, "CROSS_MODE_CLEAR_CODED.emf")           \
    X(auxio1on, "auxio1on.emf")                                           \
    X(auxio1off, "auxio1off.emf")                                         \
    X(auxio2on, "auxio2on.emf")                                           \
    X(auxio2off, "auxio2off.emf")                                         \
    X(idle, "idle.emf")                                                   \
    X(volume_ind0, "volume_ind0.emf")                                     \
    X(volume_ind1, "volume_ind1.emf")                                     \
    X(volume_ind2, "volume_ind2.emf")                                     \
    X(volume_ind3, "volume_ind3.emf")                                     \
    X(volume_ind4, "volume_ind4.emf")                                     \
    X(volume_ind5, "volume_ind5.emf")                                     \
    X(volume_ind6, "volume_ind6.emf")                                     \
    X(volume_ind7, "volume_ind7.emf")                                     \
    X(volume_ind8, "volume_ind8.emf")                                     \
    X(volume_ind9, "volume_ind9.emf")                                     \
    X(volume_ind10, "volume_ind10.emf")                                   \
    X(volume_ind11, "volume_ind11.emf")                                   \
    X(volume_ind12, "volume_ind12.emf")                                   \
    X(volume_ind13, "volume_ind13.emf")                                   \
    X(volume_ind14, "volume_ind14.emf")                                   \
    X(volume_ind15, "volume_ind15.emf")                                   \
    X(Dig_Scan, "Dig_Scan.emf")                                           \
    X(Dig_Scan_Pri1, "Dig_Scan_Pri1.emf")                                 \
    X(Dig_Scan_Pri2, "Dig_Scan_Pri2.emf")                                 \
    X(Dig_Talkaround, "Dig_Talkaround.emf")                               \
    X(Dig_Power_Lo, "Dig_Power_Lo.emf")                                   \
    X(Dig_Power_Hi, "Dig_Power_Hi.emf")                                   \
    X(Dig_Companding, "Dig_Companding.emf")                               \
    X(Dig_Option, "Dig_Option.emf")                                       \
    X(MuteR2Enable, "MuteR2Enable.emf")                                   \
    X(VOLUME_SCROLL_UP, "VOLUME_SCROLL_UP.emf")                           \
    X(Volume_Scroll_Down, "Volume_Scroll_Down.emf")                       \
    X(Private_Line_Scroll_Up, "Private_Line_Scroll_Up.emf")               \
    X(Private_Line_Scroll_Down, "Private_Line_Scroll_Down.emf")           \
    X(Frequency_Scroll_Up, "Frequency_Scroll_Up.emf")                     \
    X(Frequency_Scroll_Down, "Frequency_Scroll_Down.emf")                 \
    X(Volume_Scroll_Up_Dis, "Volume_Scroll_Up_Dis.emf")                   \
    X(Volume_Scroll_Down_Dis, "Volume_Scroll_Down_Dis.emf")               \
    X(Private_Line_Scroll_Up_Dis, "Private_Line_Scroll_Up_Dis.emf")       \
    X(Private_Line_Scroll_Down_Dis, "Private_Line_Scroll_Down_Dis.emf")   \
    X(FREQUENCY_SCROLL_UP_DIS, "FREQUENCY_SCROLL_UP_DIS.emf")             \
    X(Frequency_Scroll_Down_Dis, "Frequency_Scroll_Down_Dis.emf")         \
    X(Mkrtonebusy, "Mkrtonebusy.emf")                                     \
    X(Mkrtone, "Mkrtone.emf")                                             \
    X(EncrypModeAnalog, "EncrypModeAnalog.emf")                           \
    X(EncrypModeClear, "EncrypModeClear.emf")                             \
    X(EncrypModeCoded, "EncrypModeCoded.emf")                             \
    X(CROSS_MODE_ANALOG_DIGITAL, "CROSS_MODE_ANALOG_DIGITAL.emf")         \
    X(CROSS_MODE_CLEAR_CODED, "CROSS_MODE_CLEAR_CODED.emf")               \
    X(CROSS_MODE_IN_OUT_CKR_TG, "CROSS_MODE_IN_OUT_CKR_TG.emf")           \
    X(KaviPhone_Enable, "KaviPhone_Enable.emf")                           \
    X(KaviPhone_Disable, "KaviPhone_Disable.emf")                         \
    X(ScanControl_Enable, "ScanControl_Enable.emf")                       \
    X(ScanControl_Disable, "ScanControl_Disable.emf")                     \
    X(Key1, "Key1.emf")                                                   \
    X(Key2, "Key2.emf")                                                   \
    X(Key3, "Key3.emf")                                                   \
    X(Key4, "Key4.emf")                                                   \
    X(Key5, "Key5.emf")                                                   \
    X(Key6, "Key6.emf")                                                   \
    X(Key7, "Key7.emf")                                                   \
    X(Key8, "Key8.emf")                                                   \
    X(Key9, "Key9.emf")                                                   \
    X(Key10, "Key10.emf")                                                 \
    X(Key11, "Key11.emf")                                                 \
    X(Key12, "Key12.emf")                                                 \
    X(Key13, "Key13.emf")                                                 \
    X(Key14, "Key14.emf")                                                 \
    X(Key15, "Key15.emf")                                                 \
    X(Key16, "Key16.emf")                                                 \
    X(AutoKey_Enable, "AutoKey_Enable.emf")                               \
    X(AutoKey_Disable, "AutoKey_Disable.emf")                             \
    X(KeyIndex0, "KeyIndex0.emf")                                         \
    X(KeyIndex1, "KeyIndex1.emf")                                         \
    X(CKR_SCROLL_UP, "CKR_SCROLL_UP.emf")                                 \
    X(CKR_SCROLL_DOWN, "CKR_SCROLL_DOWN.emf")                             \
    X(ENCRYP_MODE_SCROLL_UP, "ENCRYP_MODE_SCROLL_UP.emf")                 \
    X(ENCRYP_MODE_SCROLL_DOWN, "ENCRYP_MODE_SCROLL_DOWN.emf")             \
    X(CKR_SCROLL_UP_DIS, "CKR_SCROLL_UP_DIS.emf")                         \
    X(CKR_SCROLL_DOWN_DIS, "CKR_SCROLL_DOWN_DIS.emf")                     \
    X(ENCRYP_MODE_SCROLL_UP_DIS, "ENCRYP_MODE_SCROLL_UP_DIS.emf")         \
    X(ENCRYP_MODE_SCROLL_DOWN_DIS, "ENCRYP_MODE_SCROLL_DOWN_DIS.emf")     \
    X(area_selector_local, "area_selector_local.emf")                     \
    X(area_selector_wide, "area_selector_wide.emf")                       \
    X(active_group_call, "active_group_call.emf")                         \
    X(active_private_call, "active_private_call.emf")                     \
    X(active_call_alert, "active_call_alert.emf")                         \
    X(group_call, "group_call.emf")                                       \
    X(private_call, "private_call.emf")                                   \
    X(call_alert, "call_alert.emf")                                       \
    X(group_call_modifier_emergency, "group_call_modifier_emergency.emf") \
    X(group_call_modifier_normal, "group_call_modifier_normal.emf")       \
    X(scroll_up_talkgroup, "scroll_up_talkgroup.emf")                     \
    X(scroll_down_talkgroup, "scroll_down_talkgroup.emf")                 \
    X(scroll_up_talkgroup_dis, "scroll_up_talkgroup_dis.emf")             \
    X(scroll_down_talkgroup_dis, "scroll_down_talkgroup_dis.emf")         \
    /* patch membership */                                                \
    X(patch, "patch.emf")                                                 \
    X(patch1, "patch1.emf")                                               \
    X(patch2, "patch2.emf")                                               \
    X(patch3, "patch3.emf")                                               \
    X(patch4, "patch4.emf")                                               \
    X(patchbsy, "patchbsy.emf")                                           \
    X(patchW, "patchW.emf")                                               \
    X(patch5, "patch5.emf")                                               \
    X(patch6, "patch6.emf")                                               \
    X(patch7, "patch7.emf")                                               \
    X(patch8, "patch8.emf")                                               \
    X(patch9, "patch9.emf")                                               \
    X(patch10, "patch10.emf")                                             \
    X(patchWg, "patchWg.emf")                                             \
    X(patchg, "patchg.emf")                                               \
    X(patch1g, "patch1g.emf")                                             \
    X(patch2g, "patch2g.emf")                                             \
    X(patch3g, "patch3g.emf")                                             \
    X(patch4g, "patch4g.emf")                                             \
    X(patch5g, "patch5g.emf")                                             \
    X(patch6g, "patch6g.emf")                                             \
    X(patch7g, "patch7g.emf")                                             \
    X(patch8g, "patch8g.emf")                                             \
    X(patch9g, "patch9g.emf")                                             \
    X(patch10g, "patch10g.emf")                                           \
    /* function buttons */                                                \
    X(Alarm, "Alarm.emf")                                                 \
    X(AlarmActive, "AlarmActive.emf")                                     \
    X(AlarmMute, "AlarmMute.emf")                                         \
    X(alert, "alert.emf")                                                 \
    X(AlertVoice, "AlertVoice.emf")                                       \
    X(alerttx, "alerttx.emf")                                             \
    X(alerterr, "alerterr.emf")                                           \
    X(allmuten, "allmuten.emf")                                           \
    X(allmute, "allmute.emf")                                             \
    X(baseicom, "baseicom.emf")                                           \
    X(baseictx, "baseictx.emf")                                           \
    X(chimeno, "chimeno.emf")                                             \
    X(chime, "chime.emf")                                                 \
    X(txcommon, "txcommon.emf")                                           \
    X(hold_d, "hold_d.emf")                                               \
    X(hold, "hold.emf")                                                   \
    X(hkflash, "hkflash.emf")                                             \
    X(hkflshon, "hkflshon.emf")                                           \
    X(monitorn, "monitorn.emf")                                           \
    X(monitor, "monitor.emf")                                             \
    X(phonassoff, "phonassoff.emf")                                       \
    X(phonasson, "phonasson.emf")                                         \
    X(phonasserr, "phonasserr.emf")                                       \
    X(PhoneIcom, "PhoneIcom.emf")                                         \
    X(tx_PhoneIcom, "tx.emf")                                             \
    X(txerr_PhoneIcom, "txerr.emf")                                       \
    X(pa, "pa.emf")                                                       \
    X(tx_PA, "tx.emf")                                                    \
    X(tx_busy_PA, "tx_busy.emf")                                          \
    X(radassoff, "radassoff.emf")                                         \
    X(radasson, "radasson.emf")                                           \
    X(radasserr, "radasserr.emf")                                         \
    X(relse_d, "relse_d.emf")                                             \
    X(release, "release.emf")                                             \
    X(Safety, "Safety.emf")                                               \
    X(SafetyOn, "SafetyOn.emf")                                           \
    X(Supervisory, "Supervisory.emf")                                     \
    X(SupervisoryOn, "SupervisoryOn.emf")                                 \
    X(SupervisoryDis, "SupervisoryDis.emf")                               \
    X(msoffoff, "msoffoff.emf")                                           \
    X(msoffon, "msoffon.emf")                                             \
    X(msonoff, "msonoff.emf")                                             \
    X(msonon, "msonon.emf")                                               \
    X(HPmsonoff, "HPmsonoff.emf")                                         \
    X(HPmsonon, "HPmsonon.emf")                                           \
    X(HeasSetSplit_Active, "HeasSetSplit_Active.emf")                     \
    X(HeasSetSplit_Inactive, "HeasSetSplit_Inactive.emf")                 \
    X(HeasSetSplit_Disable, "HeasSetSplit_Disable.emf")                   \
    X(spddial, "spddial.emf")                                             \
    X(SpdButtonEn, "SpdButtonEn.emf")                                     \
    X(SpdButtonDis, "SpdButtonDis.emf")                                   \
    X(SpdButtonErr, "SpdButtonErr.emf")                                   \
    X(page, "page.emf")                                                   \
    X(pagetx, "pagetx.emf")                                               \
    X(pagetalk, "pagetalk.emf")                                           \
    X(pagelist, "pagelist.emf")                                           \
    X(Palitx, "Palitx.emf")                                               \
    X(palitalk, "palitalk.emf")                                           \
    /* call-director view */                                              \
    X(txdirect, "txdirect.emf")                                           \
    X(txdirtx, "txdirtx.emf")                                             \
    X(txdirerr, "txdirerr.emf")                                           \
    X(offhook, "offhook.emf")                                             \
    /* line views */                                                      \
    X(holdcsl2, "holdcsl2.emf")                                           \
    X(ringing, "ringing.emf")                                             \
    X(selfbusy, "selfbusy.emf")                                           \
    X(phone, "phone.emf")                                                 \
    X(telinuse, "telinuse.emf")                                           \
    X(LineActiveOtherClse, "LineActiveOtherClse.emf")                     \
    X(icom, "icom.emf")                                                   \
    /* general I/O view */                                                \
    X(in1off, "in1off.emf")                                               \
    X(in1on, "in1on.emf")                                                 \
    X(in2off, "in2off.emf")                                               \
    X(in2on, "in2on.emf")                                                 \
    X(genotoff, "genotoff.emf")                                           \
    X(genouton, "genouton.emf")                                           \
    X(fail, "fail.emf")                                                   \
    X(rx, "rx.emf")                                                       \
    X(voted, "voted.emf")                                                 \
    X(frcevote, "frcevote.emf")                                           \
    X(frcvot_v, "frcvot_v.emf")                                           \
    X(vote_en, "vote_en.emf")                                             \
    X(vote_dis, "vote_dis.emf")                                           \
    X(genotoff_int, "genotoff_int.emf")                                   \
    X(genouton_int, "genouton_int.emf")                                   \
    X(frcevote_int, "frcevote_int.emf")                                   \
    X(frcvot_v_int, "frcvot_v_int.emf")                                   \
    X(vote_en_int, "vote_en_int.emf")                                     \
    X(vote_dis_int, "vote_dis_int.emf")                                   \
    X(genIOFail, "genIOFail.emf")                                         \
    /* receiver list */                                                   \
    X(iofailed, "iofailed.emf")                                           \
    X(voterx, "voterx.emf")                                               \
    X(forcevoterx, "forcevoterx.emf")                                     \
    X(forcevotetx, "forcevotetx.emf")                                     \
    X(forcevotetxdisabled, "forcevotetxdisabled.emf")                     \
    X(disablebtndisabled, "disablebtndisabled.emf")                       \
    /* page-button view */                                                \
    X(pagebtn_idle, "pagebtn_idle.emf")                                   \
    X(pagebtn_idle_dis, "pagebtn_idle_dis.emf")                           \
    X(pagebtn_idlesafety_en, "pagebtn_idlesafety_en.emf")                 \
    X(pagebtn_idlesafety_dis, "pagebtn_idlesafety_dis.emf")               \
    X(pagebtn_tx, "pagebtn_tx.emf")                                       \
    X(pagebtn_talk, "pagebtn_talk.emf")                                   \
    X(pagebtn_error, "pagebtn_error.emf")                                 \
    /* keypads */                                                         \
    X(key_0, "0.emf")                                                     \
    X(key_1, "1.emf")                                                     \
    X(key_star, "star.emf")                                               \
    X(key_pound, "pound.emf")                                             \
    X(key_2, "2.emf")                                                     \
    X(key_3, "3.emf")                                                     \
    X(key_4, "4.emf")                                                     \
    X(key_5, "5.emf")                                                     \
    X(key_6, "6.emf")                                                     \
    X(key_7, "7.emf")                                                     \
    X(key_8, "8.emf")                                                     \
    X(key_9, "9.emf")                                                     \
    X(key_2_no_char, "2_no_char.emf")                                     \
    X(key_3_no_char, "3_no_char.emf")                                     \
    X(key_4_no_char, "4_no_char.emf")                                     \
    X(key_5_no_char, "5_no_char.emf")                                     \
    X(key_6_no_char, "6_no_char.emf")                                     \
    X(key_7_no_char, "7_no_char.emf")                                     \
    X(key_8_no_char, "8_no_char.emf")                                     \
    X(key_9_no_char, "9_no_char.emf")

// One member per entry of the list, in load order: PIC_<member>.
enum PageObjectPictureId : int {
#define TAVRO_PICTURE_ENUM(member, file) PIC_##member,
    TAVRO_PAGE_OBJECT_PICTURES(TAVRO_PICTURE_ENUM)
#undef TAVRO_PICTURE_ENUM
        PIC_COUNT
};

inline constexpr int kPageObjectPictureCount = PIC_COUNT;

namespace pageobjects {

// The file name of entry id, as listed ("callbusy.emf"); empty for an id outside the list.
QString PictureFileName(PageObjectPictureId id);

// The name of the SVG file that stands for a listed file name: the same stem with ".svg".
QString PictureSvgName(const QString& listedName);

// The names of the files in folder (files and links to files; not hidden ones,
// whose names start with a dot), as QDir::Files lists them, in the folder's own
// order; empty when the folder cannot be read. One pass over the folder that
// asks the file system about a name only when the folder does not say its kind.
QStringList PictureFolderFiles(const QString& folder);

// Finds, among the file names of one folder, the one that matches wanted without
// regard to case. An exact match wins over others that differ only in case;
// among those, the first in sorted order. Empty when none matches.
class PictureFolderIndex {
public:
    explicit PictureFolderIndex(const QStringList& fileNames);
    QString find(const QString& wanted) const;

private:
    QStringList m_names;       // sorted
    QStringList m_lowerNames;  // the same order, lower case
};

}  // namespace pageobjects
