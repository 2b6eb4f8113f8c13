#pragma once
// Fakes for the logs tests: message boxes answered from a queue and recorded
// with their style, and caller-ID aliases looked up in a table.

#include "console/actlog_link.h"
#include "console/message_box_service.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"

#include <QtCore/QString>

#include <map>
#include <tuple>
#include <vector>

namespace logstest {

// The recording message boxes, installed for the fake's lifetime.
class RecordingBoxes final : public testsupport::RecordingMessageBoxes {
private:
    tavro::ScopedLink<console::MessageBoxService> m_link{this};
};

// Aliases by (type, ID, channel), exactly as asked; every lookup is recorded.
class AliasTable final : public console::ActLogLink {
public:
    void RefreshIfChannelShown(int) override {}
    bool LookupCallerIdAlias(const QString& type, const QString& id, int channel, QString* alias) override {
        lookups.push_back(type + u'/' + id + u'/' + QString::number(channel));
        const auto it = aliases.find({type, id, channel});
        if (it == aliases.end())
            return false;
        *alias = it->second;
        return true;
    }

    std::map<std::tuple<QString, QString, int>, QString> aliases;
    std::vector<QString> lookups;

private:
    tavro::ScopedLink<console::ActLogLink> m_link{this};
};

}  // namespace logstest
