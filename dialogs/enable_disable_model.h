#pragma once
// The rules of the "Enable/Disable Consoles & Channels" dialog without its
// window: which consoles and channels it lists, what a click on a mark or an
// all-consoles button asks (the confirmation text and the PCCOP_ENABLE_DISABLE
// bytes), and when a click asks nothing at all.
//
// The dialog never changes a mark itself: a confirmed request is sent, and the
// marks are read again from g_EnableDisableData when the back-end's answer has
// stored the new state there.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace dialogs {

// One console or channel of the dialog's lists: its record's name and number.
struct EnableDisableEntry {
    QString name;
    int id = 0;
};

// What a click asks for.
struct EnableDisableRequest {
    enum class Kind {
        None,        // nothing happens
        OwnConsole,  // refused with string 743
        Ask,         // text asked with OK and Cancel; OK sends payload
    };
    Kind kind = Kind::None;
    QString text;
    QByteArray payload;  // type 34
};

class EnableDisableModel {
public:
    static constexpr int kConsoleCount = 36;
    static constexpr int kChannelCount = 128;

    // The present channel records 0-127, in number order.
    static std::vector<EnableDisableEntry> Channels();
    // The present intercom records 0-35 (one per console), in number order.
    static std::vector<EnableDisableEntry> Consoles();

    // A click on a console's mark; checked is the mark as it is shown. Without
    // the console permission nothing; this console's own entry is refused.
    static EnableDisableRequest ConsoleClick(int console, bool checked);
    // A click on a channel's mark while selectedConsole is selected. Nothing
    // without the channel permission, or unless selectedConsole is a console
    // 0-35 that has a record (an empty console list selects none) and the
    // channel has a record.
    static EnableDisableRequest ChannelClick(int selectedConsole, int channel, bool checked);
    // Activate (enable) or Deactivate for the channel at every console.
    static EnableDisableRequest AllConsoles(int selectedConsole, int channel, bool enable);

    // Type 34: [1 console / 0 channel, console, channel, enable, all consoles].
    static QByteArray Payload(bool consoleForm, int console, int channel, bool enable, bool allConsoles);
    // "You are about to " + " enable "/" disable " + what.
    static QString AboutTo(bool enable, const QString& what);
};

}  // namespace dialogs
