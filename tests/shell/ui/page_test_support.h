#pragma once
// Small helpers for the page framework's widget tests: a screen of 1280 x 1024
// pixels and 320 x 240 mm as the process's scaler, a plain page object of
// the default size, a document that records and carries out drops, and a
// recording main-window target.

#include "shell/page_coordinate_scaler.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

#include <memory>
#include <vector>

// A page object that takes the default object size at its page's zoom.
class PlainPageObject : public PageObject {
public:
    explicit PlainPageObject(QWidget* page, int type = 255, int id = 0)
        : PageObject(page), m_type(type), m_id(id) {
        setFocusPolicy(Qt::StrongFocus);
        RecalcLayout();
    }
    void RecalcLayout() override {
        if (g_pPageScaler)
            resize(g_pPageScaler->GetDefaultObjectPixels(PageZoom().value_or(100)));
    }
    int GetObjectType() const override { return m_type; }
    int GetObjectId() const override { return m_id; }

private:
    int m_type;
    int m_id;
};

// Records each drop and moves the object to the target page at the position.
class MovingDoc : public CMultiplePageDoc {
public:
    struct Drop {
        PageObject* object;
        ResourcePage* target;
        ResourcePage* source;
        QPoint at;
    };
    PageObject* DropPageObjectAt(PageObject* object, ResourcePage* target, ResourcePage* source, int x,
                                 int y) override {
        drops.push_back({object, target, source, QPoint(x, y)});
        source->RemoveObject(object);
        object->setParent(target);
        target->AddObject(object);
        object->SetLogicalPosition(QPoint(x, y));
        object->show();
        return object;
    }
    std::vector<Drop> drops;
};

// Collects the window messages posted to it.
class RecordingTarget : public QObject {
public:
    struct Posted {
        unsigned message;
        qintptr wParam;
        qintptr lParam;
    };
    bool event(QEvent* e) override {
        if (shell::WindowMessage* m = shell::WindowMessage::from(e)) {
            posted.push_back({m->message(), m->wParam(), m->lParam()});
            return true;
        }
        return QObject::event(e);
    }
    std::vector<Posted> posted;
};

class PageUiTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        scaler = std::make_unique<PageCoordinateScaler>(QSize(1280, 1024), QSize(320, 240));
        g_pPageScaler = scaler.get();
        shell::SetMainWindowTarget(&mainWindow);
    }
    void TearDown() override {
        shell::SetMainWindowTarget(nullptr);
        ResetPageScalerGlobal();
        ShellUiTest::TearDown();
    }
    // The messages posted to the main window so far.
    const std::vector<RecordingTarget::Posted>& Posted() {
        QCoreApplication::sendPostedEvents(&mainWindow);
        return mainWindow.posted;
    }

    std::unique_ptr<PageCoordinateScaler> scaler;
    RecordingTarget mainWindow;
};
