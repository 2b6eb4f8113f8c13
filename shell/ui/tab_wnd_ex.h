#pragma once
// The console's tab window (the Activity Log Window holds its lists in one).
// When the focus comes back into it from the window right after it in the
// window order (and that window is not the last), the focus goes to the last
// control of the active page, so backward tabbing walks into the page;
// otherwise it goes to the tab bar.

#include <QtWidgets/QTabWidget>

class SEC3DTabWndEx : public QTabWidget {
public:
    explicit SEC3DTabWndEx(QWidget* parent = nullptr);
    ~SEC3DTabWndEx() override;

    // The focus entered the tab window; oldWindow lost it (may be null).
    void OnSetFocus(QWidget* oldWindow);

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    QMetaObject::Connection m_focusConnection;
};
