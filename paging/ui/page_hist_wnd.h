#pragma once
// PageHistWnd: the Page History docking window's contents. It lists the 50
// newest pages (newest first) with their status, and, when SavePageHistToFile
// is on at its creation, writes them to the day's page-history file through a
// writer thread. It is the page-history link (console::PageHistoryLink) while
// it exists.

#include "console/paging_link.h"
#include "paging/page_hist_file.h"

#include <QtWidgets/QWidget>

#include <deque>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

class PageHistWnd : public QWidget, public console::PageHistoryLink {
    Q_OBJECT
public:
    static constexpr int kListId = 1015;
    static constexpr int kMaxRecords = 50;
    enum Column {
        kTypeColumn,
        kFormatColumn,
        kCodeColumn,
        kChannelColumn,
        kFrequencyColumn,
        kStatusColumn,
        kTimeColumn,
        kColumnCount
    };

    // folder: where the page-history files go (ends with a separator).
    PageHistWnd(const QString& folder, QWidget* parent = nullptr);
    ~PageHistWnd() override;

    // ---- console::PageHistoryLink
    bool LatestRecord(console::PageHistRecord* record) const override;
    void SetLatestChannel(const console::PageHistRecord& record) override;
    void SetLatestStatus(int status) override;
    void AddPageRecord(const console::PageHistRecord& record) override;
    void QueueLogRecord(const console::PageHistRecord& record) override;
    void ConvertTimesTo12Hour() override;
    void ConvertTimesTo24Hour() override;
    void ClearHistory() override;
    void ResetLogFileErrors() override;

    QTreeWidget* List() const { return m_list; }
    int RecordCount() const { return static_cast<int>(m_records.size()); }
    const paging::CPageHistData& Record(int row) const { return m_records[static_cast<std::size_t>(row)]; }
    // The file writer; null when the file option was off at creation.
    paging::PageHistFileWriter* Writer() const { return m_writer.get(); }

private:
    void ColourRow(int row);

    QTreeWidget* m_list = nullptr;
    bool m_fileOption = false;
    std::deque<paging::CPageHistData> m_records;  // index 0 the newest
    std::unique_ptr<paging::PageHistFileWriter> m_writer;
};
