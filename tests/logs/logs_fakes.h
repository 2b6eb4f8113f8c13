#pragma once
// Fakes for the logs tests: message boxes answered from a queue and recorded
// with their style, and caller-ID aliases looked up in a table.

#include "console/actlog_link.h"
#include "console/message_box_service.h"

#include <QtCore/QString>

#include <deque>
#include <map>
#include <tuple>
#include <vector>

namespace logstest {

class RecordingBoxes final : public console::MessageBoxService {
public:
    struct Box {
        QString text;
        unsigned style = 0;
        bool operator==(const Box&) const = default;
    };
    // Installed for its lifetime; the service before it comes back afterwards.
    RecordingBoxes() : m_previous(console::GetMessageBoxService()) { console::SetMessageBoxService(this); }
    ~RecordingBoxes() override { console::SetMessageBoxService(m_previous); }

    void ShowMessageBox(const QString& text, const QString&) override { shown.push_back({text, 0x0001}); }
    // Answers from the queue, else OK (1).
    int ShowStyledMessageBox(const QString& text, unsigned style) override {
        shown.push_back({text, style});
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PostMessageBoxFromId(int stringId) override { posted.push_back(stringId); }

    std::vector<Box> shown;
    std::vector<int> posted;
    std::deque<int> answers;

private:
    console::MessageBoxService* m_previous;
};

// Aliases by (type, ID, channel), exactly as asked; every lookup is recorded.
class AliasTable final : public console::ActLogLink {
public:
    AliasTable() : m_previous(console::GetActLogLink()) { console::SetActLogLink(this); }
    ~AliasTable() override { console::SetActLogLink(m_previous); }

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
    console::ActLogLink* m_previous;
};

}  // namespace logstest
