#pragma once
// Recording fakes and a fixture for the resource database tests: every test
// starts with an empty database and the fakes installed.

#include "console/message_box_service.h"
#include "console/msg.h"
#include "tests/support/recording_back_end.h"
#include "console/record_views.h"
#include "console/view_refresh.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <vector>

namespace resdbtest {

using testsupport::RecordingBackEnd;
using testsupport::SentMsg;

struct ViewCall {
    int index, typeCode, changeCode, extra;
    bool operator==(const ViewCall&) const = default;
};

class RecordingViewSink : public console::ViewRefreshSink {
public:
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override {
        calls.push_back({index, typeCode, changeCode, extra});
    }
    std::vector<ViewCall> calls;
};

struct HostCall {
    char kind;  // 'R' remove, 'I' invalidate
    int index, typeCode;
    bool operator==(const HostCall&) const = default;
};

class RecordingViewHost : public console::RecordViewHost {
public:
    void RemovePageObjects(int index, int typeCode) override { calls.push_back({'R', index, typeCode}); }
    void InvalidatePageObjects(int index, int typeCode) override { calls.push_back({'I', index, typeCode}); }
    std::vector<HostCall> calls;
};

class RecordingMessageBoxes : public console::MessageBoxService {
public:
    struct Box {
        QString text, caption;
    };
    void ShowMessageBox(const QString& text, const QString& caption) override {
        shown.push_back({text, caption});
    }
    int ShowStyledMessageBox(const QString& text, unsigned) override {
        shown.push_back({text, QString()});
        return 1;
    }
    void PostMessageBoxFromId(int stringId) override { posted.push_back(stringId); }
    std::vector<Box> shown;
    std::vector<int> posted;
};

// Empty database, general I/O points reset, every fake installed (the main window exists).
class ResdbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The default records, as the login creates them.
    void CreateDefaults();
    // Makes the record present (and enabled) and gives it a view.
    static void Show(int typeCode, int id);

    RecordingBackEnd backEnd;
    RecordingViewSink views;
    RecordingViewHost host;
    RecordingMessageBoxes boxes;
};

QByteArray Bytes(std::initializer_list<int> bytes);

}  // namespace resdbtest
