#pragma once
// Fake page objects, pages and document pages that record what the frame's
// walks do to them.

#include "console/resource_dbase.h"
#include "shell/page_model.h"
#include "shell/record_view_directory.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

// One page object bound to (type, id) of g_resourceDbase (looked up each time,
// like the real objects), recording every call as a line of text.
class FakePageObject : public shell::PageModelObject {
public:
    FakePageObject(int typeCode, int id, std::vector<QString>* log, QString name)
        : m_type(typeCode), m_id(id), m_log(log), m_name(std::move(name)) {}

    PageObjectDbase* GetRecord() const override {
        return bound ? g_resourceDbase.GetRecord(m_type, m_id) : nullptr;
    }
    int GetObjectId() const override { return m_id; }
    int GetObjectType() const override { return m_type; }
    void UpdateView(int code) override {
        note(QStringLiteral("update %1").arg(code));
        if (onUpdate)
            onUpdate();
    }
    void OnChannelChanged(int code, int channel) override {
        note(QStringLiteral("channel %1 %2").arg(code).arg(channel));
    }
    void OnRecordChanged(int code, int extra) override {
        note(QStringLiteral("record %1 %2").arg(code).arg(extra));
    }
    void InvalidateView() override { note(QStringLiteral("invalidate")); }
    void SetLayoutAllowed(bool allowed) override { note(QStringLiteral("layout %1").arg(allowed)); }

    bool bound = true;
    // Runs after an update is noted (an update that changes the pages).
    std::function<void()> onUpdate;

private:
    void note(const QString& what) { m_log->push_back(m_name + QLatin1Char(' ') + what); }
    int m_type;
    int m_id;
    std::vector<QString>* m_log;
    QString m_name;
};

class FakePage : public shell::PageModelPage {
public:
    FakePage(std::vector<QString>* log, QString name) : m_log(log), m_name(std::move(name)) {}

    FakePageObject* Add(int typeCode, int id) {
        const QString name = m_name + QLatin1Char('.') + QString::number(m_objects.size());
        m_objects.push_back(std::make_unique<FakePageObject>(typeCode, id, m_log, name));
        m_index.Appended(*this, ObjectCount() - 1);
        return m_objects.back().get();
    }
    int ObjectCount() const override { return static_cast<int>(m_objects.size()); }
    shell::PageModelObject* ObjectAt(int index) const override { return m_objects.at(index).get(); }
    bool RemoveObject(shell::PageModelObject* object) override {
        if (refuseRemoval)
            return false;
        for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
            if (it->get() == object) {
                m_objects.erase(it);
                m_index.Invalidate();
                return true;
            }
        }
        return false;
    }
    // Takes the object at index off the page, keeping it alive for another page.
    std::unique_ptr<FakePageObject> Take(int index) {
        auto object = std::move(m_objects.at(static_cast<std::size_t>(index)));
        m_objects.erase(m_objects.begin() + index);
        m_index.Invalidate();
        return object;
    }
    // Appends an object taken from another page.
    FakePageObject* Put(std::unique_ptr<FakePageObject> object) {
        m_objects.push_back(std::move(object));
        m_index.Appended(*this, ObjectCount() - 1);
        return m_objects.back().get();
    }
    void RepackObjects() override { m_log->push_back(m_name + QStringLiteral(" repack")); }
    void InvalidatePage() override { m_log->push_back(m_name + QStringLiteral(" invalidate page")); }
    const shell::PageViewIndex* ViewIndex() const override { return indexed ? &m_index : nullptr; }

    bool refuseRemoval = false;
    bool indexed = true;  // false: the refresh walks every object

private:
    std::vector<QString>* m_log;
    QString m_name;
    std::vector<std::unique_ptr<FakePageObject>> m_objects;
    shell::PageViewIndex m_index;
};

class FakeDocument : public shell::DocumentPages {
public:
    explicit FakeDocument(std::vector<QString>* log) : m_log(log) {}
    FakePage* AddPage() {
        pages.push_back(std::make_unique<FakePage>(m_log, QStringLiteral("p%1").arg(pages.size())));
        return pages.back().get();
    }
    // Reorders or removes pages as the real document does, telling the directory.
    void SwapPages(int a, int b) {
        std::swap(pages.at(static_cast<std::size_t>(a)), pages.at(static_cast<std::size_t>(b)));
        shell::NotePageLayoutChanged();
    }
    void RemovePage(int index) { pages.erase(pages.begin() + index); }
    int PageCount() const override { return static_cast<int>(pages.size()); }
    shell::PageModelPage* PageAt(int index) const override { return pages.at(index).get(); }
    int CurrentPageIndex() const override { return current; }
    void SetTabIndicator(int tab, const shell::TabIndicator& indicator) override {
        tabs[tab] = indicator;
        ++indicatorsSet;
    }

    std::vector<std::unique_ptr<FakePage>> pages;
    int current = -1;
    std::map<int, shell::TabIndicator> tabs;
    int indicatorsSet = 0;

private:
    std::vector<QString>* m_log;
};

}  // namespace testsupport
