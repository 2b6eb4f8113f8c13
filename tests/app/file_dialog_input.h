#pragma once
// The console's own file dialog answered as an operator answers it: a name
// typed into its name field and its OK button pressed, in the dialog now open
// or the next one; and an action run on a modal dialog once it is the one a
// global points at.

#include "shell/ui/open_file_dialog.h"
#include "tests/shell/ui/modal_driver.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace testsupport {

// Types name into the file dialog's name field and presses OK, which ends it.
inline void TypeInFileDialog(QWidget* dialog, const QString& name) {
    auto* fileDialog = qobject_cast<shell::OpenFileDialog*>(dialog);
    ASSERT_NE(fileDialog, nullptr) << "not the file dialog";
    auto* edit = fileDialog->control<QLineEdit>(shell::OpenFileDialog::IDC_FILE_NAME);
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::mouseClick(fileDialog->control<QPushButton>(IDOK), Qt::LeftButton);
    // One that asks more (a file of that name exists) would wait for ever.
    if (fileDialog->isVisible()) {
        ADD_FAILURE() << "the file dialog did not take the name";
        fileDialog->reject();
    }
}

// Types name into the file dialog that opens next and presses OK; shown, when
// given, tells whether one opened.
inline void TypeInNextFileDialog(const QString& name, bool* shown = nullptr) {
    WhenModal([name, shown](QWidget* dialog) {
        if (shown)
            *shown = true;
        TypeInFileDialog(dialog, name);
    });
}

// Runs action on the modal dialog that open points at once it runs (another
// modal dialog may run until then).
inline void WhenOpenModal(QWidget* const& open, const std::function<void(QWidget*)>& action,
                          int attempts = 200) {
    WhenModal([&open, action, attempts](QWidget* modal) {
        if (modal != open && attempts > 0)
            WhenOpenModal(open, action, attempts - 1);
        else
            action(modal);
    });
}

}  // namespace testsupport
