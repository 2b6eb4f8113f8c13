#include "shell/ui/platform_message_box.h"

#include "shell/message_box_style.h"
#include "shell/ui/caption_width.h"
#include "shell/ui/dialog_base.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/session_windows.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace shell {

void RunPlatformMessageBox(QWidget* parent, const QString& text, const QString& caption,
                           PlatformBoxIcon icon) {
    const quint32 style = MBX_OK | (icon == PlatformBoxIcon::Warning ? MBX_ICONWARNING : MBX_ICONINFO);
    msgbox::AskedBox asked{text, caption, style, 0, IDOK};
    if (const auto answer = msgbox::TakeQueuedAnswer()) {
        asked.result = *answer;
    } else {
        const QString title = caption.isEmpty() ? QString::fromLatin1(kMessageBoxTitle) : caption;
        // The platform's box sizes itself to its text and wraps its long lines.
        QMessageBox box(icon == PlatformBoxIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                        title, msgbox::LineFeedsOnly(text), QMessageBox::Ok, parent);
        // Its OK carries its key letter, as the console's own boxes do; the box
        // presses a button at its letter typed without Alt too.
        box.button(QMessageBox::Ok)->setText(QStringLiteral("&OK"));
        // As wide as its caption needs: a row of that width under its texts
        // (the box takes the width its layout needs at least).
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(NewCaptionRow(title, parent, grid), grid->rowCount(), 0, 1, grid->columnCount());
        SetDialogTitleButtons(&box, false);
        // A member of the session while it runs: the session's end ends it.
        RunModalInSession(box);
    }
    msgbox::RecordAskedBox(asked);
}

}  // namespace shell
