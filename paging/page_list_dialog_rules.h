#pragma once
// The paging facility dialog's rules without its window: which controls are
// enabled, which record the paging indicator drives, how a page's steering is
// resolved, whether a name selected in the list may join the page stack, the
// order of the name list and the characters the page-list editors keep out.

#include "paging/page_list_data.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

class CrossBusyInfo;

namespace paging {

// ---- Texts the dialog shows (string ids).
inline constexpr int kStackLiveUpdateText = 141;  // "Invalid stack after database live update"
inline constexpr int kCrossBusyRejectedText = 160;
inline constexpr int kCrossBusyGroupText = 201;
inline constexpr int kMixedPavoText = 211;
inline constexpr int kMultipleChannelsText = 909;

// ---- UpdateControls

// What the enable rules read.
struct PageListControlInput {
    bool editMode = false;
    int pagingState = 0;
    int tabCount = 0;
    int nameCount = 0;  // items of the name list
    int stackCount = 0;
    int stackSelection = -1;  // the selected stack line, -1 none
    int stackClass = PAGE_CLASS_NONE;
    int pagingMode = PAGING_MODE_WITHOUT_DEKEY;
    bool statusBlank = true;  // the status field holds only blanks
    bool layoutAllowed = false;
    int manualPagingState = 0;  // 0 while the manual paging dialog is idle or absent
};

// What UpdateControls decides.
struct PageListControls {
    // Edit panel.
    bool insertTab = false, editTab = false, deleteTab = false;
    bool insertSingle = false, insertGroup = false, editEntry = false, deleteEntry = false;
    bool save = false;
    // Page mode.
    bool stackDelete = false, stackUp = false, stackDown = false, stackList = false;
    bool send = false, abort = false, clearStack = false;
    bool nameList = false, tabs = false, clearStatus = false;
    // The Edit Mode button: shown while layout reconfiguration is allowed.
    bool editModeShown = false, editModeEnabled = false;
    int editModeTextId = 0;  // "Edit Mode >>" or "Page Mode <<"
};
PageListControls EvaluatePageListControls(const PageListControlInput& in);

// ---- UpdatePagingIndicator

enum class IndicatorPicture { None, Transmit, Talk };
struct PagingIndicator {
    IndicatorPicture picture = IndicatorPicture::None;
    // The record the state goes to: the page button's (type 167) while one is
    // active, else the paging-list function button's (type 114, index 0).
    bool pageButtonRecord = false;
    int recordState = 0;
};
PagingIndicator EvaluatePagingIndicator(int pagingState, int activePageButton);

// ---- Steering and cross-busy checks

// What the console says about channels: how many are selected and which, and
// the current frequency (1-16, 0 unknown) of a channel's current interface;
// nullopt when the channel has no record.
struct SteeringFacts {
    int selectedCount = 0;
    int selectedChannel = 255;  // the first selected channel
    std::function<std::optional<int>(int channel)> currentFrequency;
};
// The facts of the console's channel records 0-127.
SteeringFacts ConsoleSteeringFacts();

struct ResolvedSteering {
    int channel = 255;
    int frequency = 255;            // 0-based once the channel is known
    bool multipleSelected = false;  // "Multiple channel selected" is due
};
// channel 255: the channel selected at the console (stays 255 with several or
// none selected); frequency 255: that channel's current frequency; then the
// frequency becomes its 0-based index (1-16 -> 0-15, anything else 0).
ResolvedSteering ResolveSteering(int channel, int frequency, const SteeringFacts& facts);

// One page's steering and format, as the entry stores them.
struct StackPage {
    int channel = 255;
    int frequency = 255;
    int format = 255;
};
// The pages of each stack line in order (a group line: its members found).
using StackPages = std::vector<std::vector<StackPage>>;

// A name selected in the list, to join the stack.
struct StackCandidate {
    bool group = false;
    bool valid = false;
    std::vector<StackPage> pages;  // individual: one; group: the members found, in order
};

struct StackCheck {
    bool accepted = false;
    // Texts to show in the status field in this order, each with a beep.
    std::vector<int> statusTexts;
    // The stack class with the candidate when accepted; unchanged otherwise.
    int stackClass = PAGE_CLASS_NONE;
};

// ClassifyPageFormat (format, class so far) -> the class with the format.
using ClassifyFormat = std::function<int(int format, int classSoFar)>;

// Whether the candidate may join the stack (UpdateStackFromSelection): never
// past kMaxStackLines lines nor an invalid individual entry; in the mode
// "Without De-Key" a page cross-busy with the stack is refused (a group is
// taken with a warning) and so is a page that would mix the classes.
StackCheck CheckStackCandidate(const StackPages& stack, const StackCandidate& candidate, int stackClass,
                               int pagingMode, const SteeringFacts& facts, const CrossBusyInfo* crossBusy,
                               const ClassifyFormat& classify);

// The class of every page of the stack, stopping at PAGE_CLASS_MIXED.
int ComputeStackClass(const StackPages& stack, const ClassifyFormat& classify);

// ---- The name list

// Names compare as strings of 16-bit code units: -1, 0 or 1.
int ComparePageListNames(const QString& a, const QString& b);
// The row at which name goes into a list sorted that way (after equal names).
int PageListInsertRow(const std::vector<QString>& sortedNames, const QString& name);

// ---- The editors' character filters

// A double quote would end a field of pagelist.pag early, and a comma splits
// a group's name line; '&' would become a mnemonic.
inline constexpr char16_t kNameForbidden[] = u"&\"";
inline constexpr char16_t kGroupNameForbidden[] = u"&\",";
inline constexpr char16_t kCodeForbidden[] = u"\"";
// text without the characters of forbidden.
QString WithoutChars(const QString& text, QStringView forbidden);

}  // namespace paging
