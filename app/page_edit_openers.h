#pragma once
// The page editing dialogs behind the frame's openers: Edit > Multiple Tab
// Window..., Edit > Resources... and View > Non Visible Resources...

#include "shell/frame_dialogs_link.h"

namespace app {

class TabEditorOpener : public shell::FrameDialogOpener<shell::FrameDialog::MultipleTabEditor> {
public:
    int Open(QWidget* frame) override;
};

class ResourcesOpener : public shell::FrameDialogOpener<shell::FrameDialog::Resources> {
public:
    int Open(QWidget* frame) override;
};

class NonVisibleResourcesOpener : public shell::FrameDialogOpener<shell::FrameDialog::NonVisibleResources> {
public:
    int Open(QWidget* frame) override;
    void OnLayoutModeChanged(bool allowed) override;
};

}  // namespace app
