#include "shell/message_box_style.h"

#include <QtCore/QQueue>

namespace msgbox {

QString LineFeedsOnly(const QString& text) {
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool besideLineFeed =
            (i > 0 && text[i - 1] == u'\n') || (i + 1 < text.size() && text[i + 1] == u'\n');
        if (text[i] == u'\r' && besideLineFeed)
            continue;
        out += text[i];
    }
    return out;
}

ButtonSet ButtonSetOf(quint32 style) {
    switch (style & 0x001F) {
        case MBX_OKCANCEL:
            return ButtonSet::OkCancel;
        case MBX_YESNO:
            return ButtonSet::YesNo;
        case MBX_YESNOCANCEL:
            return ButtonSet::YesNoCancel;
        case MBX_CLOSE:
            return ButtonSet::Close;
        default:
            return ButtonSet::Ok;
    }
}

IconKind IconOf(quint32 style) {
    switch (style & 0x0F00) {
        case MBX_ICONSTOP:
            return IconKind::Stop;
        case MBX_ICONQUESTION:
            return IconKind::Question;
        case MBX_ICONINFO:
            return IconKind::Info;
        default:
            return IconKind::Warning;
    }
}

int FocusedButtonOf(quint32 style) {
    switch (ButtonSetOf(style)) {
        case ButtonSet::Ok:
            return IDOK;
        case ButtonSet::OkCancel:
            return (style & MBX_DEFBUTTON2) ? IDCANCEL : IDOK;
        case ButtonSet::YesNo:
            return (style & MBX_DEFBUTTON2) ? IDNO : IDYES;
        case ButtonSet::YesNoCancel:
            if (style & MBX_DEFBUTTON3)
                return IDCANCEL;
            return (style & MBX_DEFBUTTON2) ? IDNO : IDYES;
        case ButtonSet::Close:
            return IDCLOSE;
    }
    return IDOK;
}

int CancelResultOf(quint32 style) {
    // Bit 0x0004 alone decides, whatever the button set.
    return (style & 0x0004) ? IDNO : IDCANCEL;
}

int AutoCloseResultOf(quint32 style) {
    switch (ButtonSetOf(style)) {
        case ButtonSet::Ok:
        case ButtonSet::OkCancel:
            return IDOK;
        case ButtonSet::Close:
            return IDCLOSE;
        case ButtonSet::YesNo:
        case ButtonSet::YesNoCancel:
            return IDYES;
    }
    return IDOK;
}

bool KeepsCloseBox(quint32 style) {
    const ButtonSet set = ButtonSetOf(style);
    return set != ButtonSet::Ok && set != ButtonSet::Close;
}

namespace {
struct AnswerState {
    QQueue<int> answers;
    QList<AskedBox> asked;
};
AnswerState& state() {
    static AnswerState s;
    return s;
}
}  // namespace

void QueueAnswer(int result) {
    state().answers.enqueue(result);
}

std::optional<int> TakeQueuedAnswer() {
    if (state().answers.isEmpty())
        return std::nullopt;
    return state().answers.dequeue();
}

int QueuedAnswerCount() {
    return static_cast<int>(state().answers.size());
}

void RecordAskedBox(const AskedBox& box) {
    state().asked.append(box);
}

const QList<AskedBox>& AskedBoxes() {
    return state().asked;
}

void ResetAnswerQueue() {
    state().answers.clear();
    state().asked.clear();
}

}  // namespace msgbox
