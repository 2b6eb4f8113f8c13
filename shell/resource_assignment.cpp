#include "shell/resource_assignment.h"

#include "console/msg_types.h"
#include "console/page_object_dbase.h"
#include "console/resource_types.h"

namespace shell {
namespace {

constexpr int kGeneralIoCategory = 1;

bool IsGeneralIo(const PageObjectDbase& record) {
    return record.GetCategory() == kGeneralIoCategory;
}

}  // namespace

bool AllowedOnToolbar(const PageObjectDbase& record) {
    switch (record.GetCategory()) {
        case 0:  // channels
        case 1:  // general I/O
        case 2:  // lines
        case 5:  // lists
        case 7:  // fire amplifiers
            return false;
        default:
            return record.GetTypeCode() != RT_CALL_DIRECTOR;
    }
}

void ResourceAssignment::SetPointUses(int index, int uses) {
    if (index >= 0 && index < kGeneralIoRecords)
        m_pointUses[index] = uses;
}

int ResourceAssignment::PointUses(int index) const {
    return index >= 0 && index < kGeneralIoRecords ? m_pointUses[index] : 0;
}

void ResourceAssignment::AddPage(const QList<PageObjectDbase*>& records, bool toolbar) {
    m_pages.push_back({records, toolbar});
}

bool ResourceAssignment::Accepts(const Page& page, const PageObjectDbase& record) const {
    if (page.records.contains(&record))
        return false;
    if (page.toolbar)
        return AllowedOnToolbar(record);
    if (IsGeneralIo(record)) {
        const int point = record.GetId();
        if (point < 0 || point >= kGeneralIoRecords)
            return false;
        return m_pointUses[point] != 0 || m_pointsInUse < kMaxGeneralIoPoints;
    }
    return true;
}

int ResourceAssignment::Paste(int page, const QList<PageObjectDbase*>& clipboard) {
    if (page < 0 || page >= PageCount())
        return 0;
    Page& target = m_pages[page];
    int added = 0;
    for (PageObjectDbase* record : clipboard) {
        if (!record || !Accepts(target, *record))
            continue;
        if (!target.toolbar && IsGeneralIo(*record) && m_pointUses[record->GetId()]++ == 0)
            ++m_pointsInUse;
        target.records.append(record);
        ++added;
    }
    return added;
}

bool ResourceAssignment::CanDrop(int page, const QList<PageObjectDbase*>& clipboard) const {
    if (page < 0 || page >= PageCount())
        return false;
    for (const PageObjectDbase* record : clipboard) {
        if (!record || m_pages[page].records.contains(record))
            continue;
        if (!m_pages[page].toolbar || AllowedOnToolbar(*record))
            return true;
    }
    return false;
}

bool ResourceAssignment::Remove(int page, const PageObjectDbase* record) {
    if (page < 0 || page >= PageCount() || !record)
        return false;
    const qsizetype at = m_pages[page].records.indexOf(record);
    if (at < 0)
        return false;
    m_pages[page].records.removeAt(at);
    const int point = record->GetId();
    if (IsGeneralIo(*record) && point >= 0 && point < kGeneralIoRecords && m_pointUses[point] > 0) {
        if (--m_pointUses[point] == 0)
            --m_pointsInUse;
    }
    return true;
}

void ShownResourceFlags::MarkType(int typeCode) {
    switch (typeCode) {
        case RT_CHANNEL:
            Mark(ShownResourceSet::Channel);
            break;
        case RT_PHONE_LINE:
            Mark(ShownResourceSet::Phone);
            break;
        case RT_ICOM_LINE:
            Mark(ShownResourceSet::Intercom);
            break;
        case RT_ALARM:
            Mark(ShownResourceSet::Alarm);
            break;
        case RT_MSEL:
        case RT_PP_MSEL:
            Mark(ShownResourceSet::MultiSelect);
            break;
        case RT_CALL_DIRECTOR:
            Mark(ShownResourceSet::CallDirector);
            break;
        case RT_FIRE_AMP:
            Mark(ShownResourceSet::FireAmp);
            break;
        case RT_FIRE_AMP_MSEL:
            Mark(ShownResourceSet::FireAmpMultiSelect);
            break;
        default:
            break;
    }
}

std::vector<ShownResourceSet> ShownResourceFlags::SendOrder() const {
    std::vector<ShownResourceSet> order;
    for (int i = 0; i < kShownResourceSetCount; ++i) {
        if (m_flags[i])
            order.push_back(static_cast<ShownResourceSet>(i));
    }
    return order;
}

int MessageWhenLastViewGone(int typeCode, int state) {
    if (typeCode == RT_ALL_MUTE && state != 0)
        return PCCOP_ALL_MUTE;
    if (typeCode == RT_RING && state != 0)
        return PCCOP_RING;
    if (typeCode == RT_SUPERVISORY && state == 1)
        return PCCOP_SUPERVISORY;
    return 0;
}

bool IsLiveUpdateKindRelevant(int kind) {
    switch (kind) {
        case 3:
        case 4:
        case 5:
        case 9:
        case 10:
        case 11:
        case 13:
        case 19:
        case 26:
        case 32:
            return true;
        default:
            return false;
    }
}

QPoint PlaceDiagonally(QPoint* next, QSize objectMm, QSize pageMm, int gridMm) {
    if (next->x() + objectMm.width() > pageMm.width())
        next->setX(0);
    if (next->y() + objectMm.height() > pageMm.height())
        next->setY(0);
    const QPoint place = *next;
    *next += QPoint(gridMm, gridMm);
    return place;
}

}  // namespace shell
