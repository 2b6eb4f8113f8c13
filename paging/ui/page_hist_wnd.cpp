#include "paging/ui/page_hist_wnd.h"
#include "paging/channel_pageable.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/actlog_texts.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using paging::CPageHistData;

namespace {

constexpr int kFrequencyCount = 16;

QString StatusText(int status) {
    switch (status) {
        case 0:
            return resources::LoadString(IDS_PAGE_STANDBY);
        case 1:
            return resources::LoadString(IDS_PAGE_PASS);
        case 3:
            return resources::LoadString(IDS_PAGE_TIMEOUT);
        default:
            return resources::LoadString(IDS_PAGE_FAIL);
    }
}

}  // namespace

PageHistWnd::PageHistWnd(const QString& folder, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageHistWnd"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(kListId));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnCount(kColumnCount);
    const struct {
        int textId;
        int width;
    } columns[kColumnCount] = {{IDS_PAGE_HIST_TYPE, 70},      {IDS_PAGE_HIST_FORMAT, 70},
                               {IDS_PAGE_HIST_CODE, 80},      {IDS_PAGE_HIST_CHANNEL, 80},
                               {IDS_PAGE_HIST_FREQUENCY, 65}, {IDS_PAGE_HIST_STATUS, 50},
                               {IDS_PAGE_HIST_TIME, 65}};
    QStringList captions;
    for (const auto& column : columns)
        captions << resources::LoadString(column.textId);
    m_list->setHeaderLabels(captions);
    for (int n = 0; n < kColumnCount; ++n)
        m_list->setColumnWidth(n, columns[n].width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 1);
    layout->addWidget(m_list);
    setMinimumSize(120, 90);

    ResetLogFileErrors();
    m_fileOption = g_consoleSettings.SavePageHistToFile;
    if (m_fileOption) {
        m_writer = std::make_unique<paging::PageHistFileWriter>(folder);
        m_writer->Start();
    }
    tavro::InstallLink<console::PageHistoryLink>(this);
}

PageHistWnd::~PageHistWnd() {
    tavro::UninstallLink<console::PageHistoryLink>(this);
    // The writer makes its last pass before it ends.
    m_writer.reset();
}

bool PageHistWnd::LatestRecord(console::PageHistRecord* record) const {
    if (m_records.empty())
        return false;
    if (record)
        *record = m_records.front();
    return true;
}

void PageHistWnd::ColourRow(int row) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    const int status = m_records[static_cast<std::size_t>(row)].status;
    const QColor text = status == 2 || status == 3 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    for (int column = 0; column < kColumnCount; ++column) {
        item->setForeground(column, text);
        item->setBackground(column, QColor(255, 255, 255));
    }
}

void PageHistWnd::SetLatestChannel(const console::PageHistRecord& record) {
    QTreeWidgetItem* item = m_list->topLevelItem(0);
    if (!item || m_records.empty())
        return;
    CPageHistData& newest = m_records.front();
    newest.channel = record.channel;
    newest.frequency = record.frequency;
    if (record.channel < paging::kChannelCount && g_resourceDbase.GetRecord(RT_CHANNEL, record.channel)) {
        newest.channelName = paging::PageHistChannelName(record.channel);
        item->setText(kChannelColumn, newest.channelName);
    }
    if (record.frequency < kFrequencyCount)
        item->setText(kFrequencyColumn, QString::number(record.frequency));
}

void PageHistWnd::SetLatestStatus(int status) {
    QTreeWidgetItem* item = m_list->topLevelItem(0);
    if (!item || m_records.empty())
        return;
    // The newest record takes the status the back-end answered.
    m_records.front().status = status;
    item->setText(kStatusColumn, StatusText(status == 0 || status == 1 || status == 3 ? status : 2));
    ColourRow(0);
}

void PageHistWnd::AddPageRecord(const console::PageHistRecord& record) {
    CPageHistData added;
    static_cast<console::PageHistRecord&>(added) = record;
    added.time = QDateTime::currentDateTime();
    if (m_records.size() >= static_cast<std::size_t>(kMaxRecords)) {
        m_records.pop_back();
        delete m_list->takeTopLevelItem(kMaxRecords - 1);
    }
    const QString noCode = resources::LoadString(IDS_NO_CODE);
    const QString selected = resources::LoadString(IDS_SELECTED);
    QStringList cells(kColumnCount);
    cells[kTypeColumn] = added.typeText;
    cells[kFormatColumn] = added.formatText;
    cells[kCodeColumn] = added.codeText;
    if (added.voiceAnnotation) {
        cells[kChannelColumn] = cells[kFrequencyColumn] = noCode;
        cells[kStatusColumn] = StatusText(added.status == 1 ? 1 : 2);
    } else {
        added.channelName = paging::PageHistChannelName(added.channel);
        cells[kChannelColumn] =
            added.channel == console::PageHistRecord::kNoValue ? selected : added.channelName;
        cells[kFrequencyColumn] = added.frequency == console::PageHistRecord::kNoValue
                                      ? selected
                                      : QString::number(added.frequency);
        added.status = 0;
        cells[kStatusColumn] = StatusText(0);
    }
    added.twelveHour = g_TimeFormat12Hour == 1;
    cells[kTimeColumn] = paging::PageHistTimeText(added.time.time(), added.twelveHour);
    m_records.push_front(added);
    m_list->insertTopLevelItem(0, new QTreeWidgetItem(cells));
    // A page still standing by when the next one goes timed out.
    if (m_records.size() >= 2 && m_records[1].status == 0) {
        m_records[1].status = 3;
        m_list->topLevelItem(1)->setText(kStatusColumn, StatusText(3));
        ColourRow(1);
    }
    ColourRow(0);
}

void PageHistWnd::QueueLogRecord(const console::PageHistRecord& record) {
    if (!m_writer)
        return;
    // What the writer needs is resolved here, on the user interface thread.
    m_writer->Queue(paging::PageHistCopyForFile(record));
}

void PageHistWnd::ConvertTimesTo12Hour() {
    // Rows already in the 12-hour form (added while the user's own choice of the
    // format was in force) stay as they are.
    for (int row = m_list->topLevelItemCount() - 1; row >= 0; --row) {
        QString text = m_list->topLevelItem(row)->text(kTimeColumn);
        ConvertTimeTo12HourOnce(text);
        m_list->topLevelItem(row)->setText(kTimeColumn, text);
    }
}

void PageHistWnd::ConvertTimesTo24Hour() {
    for (int row = m_list->topLevelItemCount() - 1; row >= 0; --row) {
        QString text = m_list->topLevelItem(row)->text(kTimeColumn);
        ConvertTimeTo24Hour(text);
        m_list->topLevelItem(row)->setText(kTimeColumn, text);
    }
}

void PageHistWnd::ClearHistory() {
    m_list->clear();
    m_records.clear();
}

void PageHistWnd::ResetLogFileErrors() {
    paging::PageHistFileWriter::ResetLogFileErrors();
}
