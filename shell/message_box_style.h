#pragma once
// The style word and results of the console's message boxes, and the answer
// queue through which tests answer boxes without showing them.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <optional>

// Button set: the exact value of the low five bits (any other value: OK only).
inline constexpr quint32 MBX_OK = 0x0001;
inline constexpr quint32 MBX_OKCANCEL = 0x0002;
inline constexpr quint32 MBX_YESNO = 0x0004;
inline constexpr quint32 MBX_YESNOCANCEL = 0x0008;
inline constexpr quint32 MBX_CLOSE = 0x0010;
// Icon: the exact value of bits 0x0F00 (any other value: warning).
inline constexpr quint32 MBX_ICONWARNING = 0x0100;
inline constexpr quint32 MBX_ICONSTOP = 0x0200;
inline constexpr quint32 MBX_ICONQUESTION = 0x0400;
inline constexpr quint32 MBX_ICONINFO = 0x0800;
inline constexpr quint32 MBX_DEFBUTTON2 = 0x2000;
inline constexpr quint32 MBX_DEFBUTTON3 = 0x4000;
inline constexpr quint32 MBX_FIXEDSIZE = 0x10000;

// Results of a box, and the ids of its buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;

namespace msgbox {

enum class ButtonSet { Ok, OkCancel, YesNo, YesNoCancel, Close };
enum class IconKind { Warning, Stop, Question, Info };

ButtonSet ButtonSetOf(quint32 style);
IconKind IconOf(quint32 style);
// The button that has the focus (and that Enter presses) when the box opens.
int FocusedButtonOf(quint32 style);
// The result of Cancel, Escape and the caption's close box.
int CancelResultOf(quint32 style);
// The result when the auto-close timer ends the box: its first button.
int AutoCloseResultOf(quint32 style);
// Whether the box keeps the caption's close box.
bool KeepsCloseBox(quint32 style);

// The text a box draws for text: each carriage return beside a line feed
// dropped, so that "\n\r" and "\r\n" end a line once, with no blank at the
// start of the next (the string table writes some line ends so). A carriage
// return alone stays.
QString LineFeedsOnly(const QString& text);

// A box that was run, as the answer queue saw it.
struct AskedBox {
    QString text;
    QString caption;
    quint32 style = 0;
    quint32 autoCloseTime = 0;
    int result = 0;
};

// Answers queued here are taken, first in first out, by the next boxes that run:
// such a box returns the answer at once and is never shown. Every box that runs
// (answered from the queue or not) is recorded.
void QueueAnswer(int result);
std::optional<int> TakeQueuedAnswer();
int QueuedAnswerCount();
void RecordAskedBox(const AskedBox& box);
const QList<AskedBox>& AskedBoxes();
void ResetAnswerQueue();  // empties the queue and the record

}  // namespace msgbox
