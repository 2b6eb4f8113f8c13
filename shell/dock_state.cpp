/*
 * Moves docking window records between profile sections and memory, fits the loaded positions to
 * the present screens, and works out the order of bars within a dock bar. Loading runs from
 * SECDockStateEx::LoadState, which creates one record per bar; each record reads its own section
 * and calls back into the dock state for clamping. The saved screen size has to be known before
 * the first clamp, because WarnOnce tests it. Two free functions later turn the loaded records
 * into lines of indexes, reading the remembered rectangles and skipping records whose id is 0.
 */
#include "shell/dock_state.h"

#include "foundation/configparser.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/main_frame_rules.h"

#include <algorithm>
#include <climits>

namespace shell {
namespace {

QByteArray SummarySection(const QString& profileName) {
    return (profileName + QStringLiteral("-Summary")).toLocal8Bit();
}

QByteArray BarSection(const QString& profileName, int index) {
    return (profileName + QStringLiteral("-Bar%1").arg(index)).toLocal8Bit();
}

// Reads a number the way the profile API does: leading sign and digits; the
// default when the key is missing.
int ReadInt(const ConfigParser& profile, const QByteArray& section, const char* key, int fallback) {
    // The fallback covers a missing key and nothing else. A key that is present but holds no
    // usable number gives 0: "12abc" reads as 12, while "abc", an empty value or a lone "-" read
    // as 0.
    QByteArray value;
    if (!profile.get(section, key, &value))
        return fallback;
    value = value.trimmed();
    qsizetype end = 0;
    if (end < value.size() && (value[end] == '-' || value[end] == '+'))
        ++end;
    while (end < value.size() && value[end] >= '0' && value[end] <= '9')
        ++end;
    // Digits beyond the range of int make toInt fail, so 99999999999 also reads as 0 and not as
    // the fallback.
    bool ok = false;
    const int number = value.left(end).toInt(&ok);
    return ok ? number : 0;
}

// A count read from the file, bounded by what the file can hold: a saved layout
// writes one section per bar and one option per id in a bar's list, so a larger
// count only comes from a damaged file, and must not make the load allocate and
// loop for billions of entries.
int ReadCount(const ConfigParser& profile, const QByteArray& section, const char* key, std::size_t bound) {
    // Negative values must become 0 before the conversion to size_t; -3 converted directly would
    // be a huge number and min would then pick the whole bound. The result is at most the int that
    // was read, so the cast back cannot overflow.
    return static_cast<int>(std::min<std::size_t>(std::max(0, ReadInt(profile, section, key, 0)), bound));
}

// Counts every option of the section, not just the "Bar#" ones, so the bound it gives is loose but
// still limited by the file's size. A missing section gives 0.
std::size_t OptionCount(const ConfigParser& profile, const QByteArray& section) {
    const auto it = profile.sections().find(section);
    return it == profile.sections().end() ? 0 : it->second.options.size();
}

// For sizes and the percentage, where a negative number has no meaning: -5 in the file loads as 0.
int ReadNonNegative(const ConfigParser& profile, const QByteArray& section, const char* key) {
    return std::max(0, ReadInt(profile, section, key, 0));
}

void WriteInt(ConfigParser& profile, const QByteArray& section, const char* key, int value) {
    profile.set_int(section, key, value);
}

}  // namespace

// Shared by all SECDockStateEx objects: constructing any of them sets it to 1 again, and the first
// warning through any of them clears it.
int SECDockStateEx::s_warnOnce = 1;

QString ScreenChangedWarningText() {
    return resources::LoadString(IDS_SCREEN_SIZE_CHANGED);
}

bool SECControlBarInfoEx2::LoadState(const ConfigParser& profile, const QString& profileName, int barIndex,
                                     SECDockStateEx& dockState) {
    // A missing section is no error: the reads then yield their fallbacks and barId becomes 0,
    // which the return value reports.
    const QByteArray s = BarSection(profileName, barIndex);
    barId = ReadInt(profile, s, "BarID", 0);
    visible = ReadInt(profile, s, "Visible", 1) != 0;
    horz = ReadInt(profile, s, "Horz", 1) != 0;
    floating = ReadInt(profile, s, "Floating", 0) != 0;
    pos = QPoint(ReadInt(profile, s, "XPos", -1), ReadInt(profile, s, "YPos", -1));
    // Done for docked bars as well as floating ones. With no saved position the point is (-1, -1),
    // which the clamp moves to the nearest work area's edge.
    dockState.ClampPointToWorkArea(pos);
    mruWidth = ReadInt(profile, s, "MRUWidth", 32767);
    docking = ReadInt(profile, s, "Docking", 0) != 0;
    // These keys are written only for a bar with docking set. Without it the fields keep what the
    // record held before, which is their defaults when SECDockStateEx::LoadState has just created
    // it.
    if (docking) {
        mruDockId = ReadInt(profile, s, "MRUDockID", 0);
        mruDockRect = {ReadInt(profile, s, "MRUDockLeftPos", 0), ReadInt(profile, s, "MRUDockTopPos", 0),
                       ReadInt(profile, s, "MRUDockRightPos", 0), ReadInt(profile, s, "MRUDockBottomPos", 0)};
        // The clamp shifts the rectangle and keeps its size, so one without saved edges stays
        // empty. BarLinesWithDockedPlaces depends on that to recognise a bar with no remembered
        // place.
        dockState.ClampRectToWorkArea(mruDockRect);
        mruFloatStyle = ReadInt(profile, s, "MRUFloatStyle", 0);
        mruFloatPos = QPoint(ReadInt(profile, s, "MRUFloatXPos", 0), ReadInt(profile, s, "MRUFloatYPos", 0));
        dockState.ClampPointToWorkArea(mruFloatPos);
    }
    // Cleared first so that loading into a used record does not append to its old list. A missing
    // "Bar#" entry still takes its slot, as 0, which keeps the later entries at their indexes.
    bars.clear();
    const int count = ReadCount(profile, s, "Bars", OptionCount(profile, s));
    for (int i = 0; i < count; ++i)
        bars.append(ReadInt(profile, s, QByteArray("Bar#") + QByteArray::number(i), 0));
    style = ReadInt(profile, s, "Style", 0);
    exStyle = ReadInt(profile, s, "ExStyle", 0);
    prevFloating = ReadInt(profile, s, "PrevFloating", 0) != 0;
    pctWidth = ReadNonNegative(profile, s, "PctWidth");
    mruFloat = QSize(ReadNonNegative(profile, s, "MRUFloatCX"), ReadNonNegative(profile, s, "MRUFloatCY"));
    mruHorzDock =
        QSize(ReadNonNegative(profile, s, "MRUHorzDockCX"), ReadNonNegative(profile, s, "MRUHorzDockCY"));
    mruVertDock =
        QSize(ReadNonNegative(profile, s, "MRUVertDockCX"), ReadNonNegative(profile, s, "MRUVertDockCY"));
    // The field's own value is the fallback here, so a file without these two keys leaves them as
    // they were.
    mruDockingState = ReadInt(profile, s, "MRUDockingState", mruDockingState);
    dockingStyle = ReadInt(profile, s, "DockingStyle", dockingStyle);
    // SECDockStateEx::LoadState ignores this result and keeps the record, so code that walks the
    // records has to test barId itself.
    return barId != 0;
}

void SECControlBarInfoEx2::SaveState(ConfigParser& profile, const QString& profileName, int barIndex) const {
    const QByteArray s = BarSection(profileName, barIndex);
    profile.delete_section(s);  // no key of an older layout survives
    WriteInt(profile, s, "BarID", barId);
    WriteInt(profile, s, "Visible", visible);
    WriteInt(profile, s, "Horz", horz);
    WriteInt(profile, s, "Floating", floating);
    WriteInt(profile, s, "XPos", pos.x());
    WriteInt(profile, s, "YPos", pos.y());
    WriteInt(profile, s, "MRUWidth", mruWidth);
    WriteInt(profile, s, "Docking", docking);
    // Has to match the condition in LoadState. Since the section was emptied above, a bar without
    // docking leaves none of these keys in it.
    if (docking) {
        WriteInt(profile, s, "MRUDockID", mruDockId);
        WriteInt(profile, s, "MRUDockLeftPos", mruDockRect.left);
        WriteInt(profile, s, "MRUDockTopPos", mruDockRect.top);
        WriteInt(profile, s, "MRUDockRightPos", mruDockRect.right);
        WriteInt(profile, s, "MRUDockBottomPos", mruDockRect.bottom);
        WriteInt(profile, s, "MRUFloatStyle", mruFloatStyle);
        WriteInt(profile, s, "MRUFloatXPos", mruFloatPos.x());
        WriteInt(profile, s, "MRUFloatYPos", mruFloatPos.y());
    }
    // Each list entry adds one option to this section, so the count written here stays below the
    // OptionCount bound that LoadState applies.
    WriteInt(profile, s, "Bars", static_cast<int>(bars.size()));
    for (int i = 0; i < bars.size(); ++i)
        WriteInt(profile, s, (QByteArray("Bar#") + QByteArray::number(i)).constData(), bars[i]);
    WriteInt(profile, s, "Style", style);
    WriteInt(profile, s, "ExStyle", exStyle);
    WriteInt(profile, s, "PrevFloating", prevFloating);
    WriteInt(profile, s, "PctWidth", pctWidth);
    WriteInt(profile, s, "MRUFloatCX", mruFloat.width());
    WriteInt(profile, s, "MRUFloatCY", mruFloat.height());
    WriteInt(profile, s, "MRUHorzDockCX", mruHorzDock.width());
    WriteInt(profile, s, "MRUHorzDockCY", mruHorzDock.height());
    WriteInt(profile, s, "MRUVertDockCX", mruVertDock.width());
    WriteInt(profile, s, "MRUVertDockCY", mruVertDock.height());
    WriteInt(profile, s, "MRUDockingState", mruDockingState);
    WriteInt(profile, s, "DockingStyle", dockingStyle);
}

// The geometry is held by reference and must outlive this object. The virtual screen size is taken
// once, here; a later change of screens does not reach m_deviceSize.
SECDockStateEx::SECDockStateEx(const ScreenGeometry& screens, Warning warning)
    : m_screens(screens), m_warning(std::move(warning)), m_deviceSize(screens.VirtualScreenSize()) {
    s_warnOnce = 1;
}

void SECDockStateEx::LoadState(const ConfigParser& profile, const QString& profileName) {
    const QByteArray summary = SummarySection(profileName);
    // Each bar has a section of its own, so the number of sections bounds the count: "Bars" =
    // 1000000 in a file of 20 sections gives 20.
    const int count =
        ReadCount(profile, summary, "Bars", static_cast<std::size_t>(profile.section_names().size()));
    // Must come before the loop: the clamps inside it call WarnOnce, which stays silent unless the
    // screen-changed flag is already set.
    SetSavedScreenSize(
        QSize(ReadInt(profile, summary, "ScreenCX", 0), ReadInt(profile, summary, "ScreenCY", 0)));
    bars.clear();
    for (int i = 0; i < count; ++i) {
        // The record is loaded in its place in the vector, so its index equals the section number
        // even when the section is missing. Loading a record must not add to this vector, or the
        // reference from back() would dangle.
        bars.emplace_back();
        bars.back().LoadState(profile, profileName, i, *this);
    }
}

void SECDockStateEx::SaveState(ConfigParser& profile, const QString& profileName) const {
    const QByteArray summary = SummarySection(profileName);
    // Loading stops at this count, so sections of higher-numbered bars left from an earlier,
    // longer layout are not read.
    WriteInt(profile, summary, "Bars", static_cast<int>(bars.size()));
    // The size taken at construction is written, not the one loaded from the file, so the next
    // load compares with the screen this layout was used on.
    WriteInt(profile, summary, "ScreenCX", m_deviceSize.width());
    WriteInt(profile, summary, "ScreenCY", m_deviceSize.height());
    for (int i = 0; i < static_cast<int>(bars.size()); ++i)
        bars[i].SaveState(profile, profileName, i);
}

bool SECDockStateEx::SetSavedScreenSize(const QSize& saved) {
    m_savedSize = saved;
    // A file without the two keys reads as 0 x 0 and counts as unchanged. Saved 1920 x 1080
    // against a present 2560 x 1440 sets the flag.
    m_screenChanged = !(saved == m_deviceSize || (saved.width() == 0 && saved.height() == 0));
    return m_screenChanged;
}

void SECDockStateEx::WarnOnce() {
    if (s_warnOnce && m_screenChanged) {
        // Cleared before the callback runs, so a clamp made from within the callback cannot warn
        // again. It is cleared even when no callback was given.
        s_warnOnce = 0;
        if (m_warning)
            m_warning(ScreenChangedWarningText());
    }
}

void SECDockStateEx::ClampPointToWorkArea(QPoint& point) {
    // Leaves room for an icon at the right and bottom, and one icon height free at the top. With a
    // work area of 1920 x 1040 at the origin and a 32 x 32 icon, x may be 0 to 1888 and y 32 to
    // 1008, so (-1, -1) becomes (0, 32).
    WinRect area = m_screens.WorkAreaNearest(point);
    const QSize icon = m_screens.IconSize();
    area.right -= icon.width();
    area.top += icon.height();
    area.bottom -= icon.height();
    const QPoint before = point;
    if (point.x() < area.left)
        point.setX(area.left);
    else if (point.x() > area.right)
        point.setX(area.right);
    if (point.y() < area.top)
        point.setY(area.top);
    else if (point.y() > area.bottom)
        point.setY(area.bottom);
    if (point != before)
        WarnOnce();
}

void SECDockStateEx::ClampRectToWorkArea(WinRect& rect) {
    // Unlike the point version this insets all four sides, and it lets the rectangle hang over the
    // edges as long as a strip stays reachable. With a work area from x = 0 to 1920 and an icon 32
    // wide, a rectangle from -300 to -100 moves to -168 to 32: same width, 32 pixels in view.
    WinRect area = m_screens.WorkAreaNearest(rect);
    const QSize icon = m_screens.IconSize();
    area.left += icon.width();
    area.right -= icon.width();
    area.top += icon.height();
    area.bottom -= icon.height();
    const WinRect before = rect;
    const int width = rect.width();
    const int height = rect.height();
    if (rect.right < area.left) {
        rect.right = area.left;
        rect.left = rect.right - width;
    } else if (rect.left > area.right) {
        rect.left = area.right;
        rect.right = rect.left + width;
    }
    // Vertically the top edge decides in both directions, so the rectangle's upper edge ends up
    // inside the inset area, whatever its height.
    if (rect.top < area.top) {
        rect.top = area.top;
        rect.bottom = rect.top + height;
    } else if (rect.top > area.bottom) {
        rect.top = area.bottom;
        rect.bottom = rect.top + height;
    }
    if (!(rect == before))
        WarnOnce();
}

int DockBarOfSavedBar(const SECControlBarInfoEx2& bar) {
    switch (bar.mruDockId) {
        case kDockBarTop:
        case kDockBarBottom:
        case kDockBarLeft:
        case kDockBarRight:
            return bar.mruDockId;
        // Also takes any id in the file that is none of the four sides, so every bar gets a dock
        // bar.
        default:
            return bar.horz ? kDockBarTop : kDockBarLeft;
    }
}

std::vector<std::vector<std::size_t>> DockedBarLines(const std::vector<SECControlBarInfoEx2>& bars,
                                                     int dockBarId) {
    const bool side = dockBarId == kDockBarLeft || dockBarId == kDockBarRight;
    struct Placed {
        int across;
        int along;
        std::size_t index;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const SECControlBarInfoEx2& bar = bars[i];
        if (bar.barId == 0 || bar.floating || DockBarOfSavedBar(bar) != dockBarId)
            continue;
        const WinRect& r = bar.mruDockRect;
        placed.push_back({side ? r.left : r.top, side ? r.top : r.left, i});
    }
    // Sorts by line first and by place within the line second. Being stable, it leaves bars with
    // equal coordinates in their saved order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.across != b.across ? a.across < b.across : a.along < b.along;
    });
    std::vector<std::vector<std::size_t>> lines;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // A line is a run of exactly equal across values. On a top dock bar, bars 0, 1 and 2 with
        // (top, left) of (0, 200), (0, 0) and (26, 0) sort to 1, 0, 2 and give the lines {1, 0}
        // and {2}.
        if (i == 0 || placed[i].across != placed[i - 1].across)
            lines.emplace_back();
        lines.back().push_back(placed[i].index);
    }
    return lines;
}

std::vector<std::vector<std::size_t>> BarLinesWithDockedPlaces(const std::vector<SECControlBarInfoEx2>& bars,
                                                               int dockBarId) {
    const bool side = dockBarId == kDockBarLeft || dockBarId == kDockBarRight;
    // Across the dock bar: a side one's x, a top or bottom one's y; along it the other.
    const auto acrossStart = [side](const WinRect& r) { return side ? r.left : r.top; };
    const auto acrossEnd = [side](const WinRect& r) { return side ? r.right : r.bottom; };
    const auto alongStart = [side](const WinRect& r) { return side ? r.top : r.left; };
    struct Line {
        int start;
        int end;
        std::vector<std::size_t> bars;
    };
    std::vector<Line> lines;
    for (std::vector<std::size_t>& docked : DockedBarLines(bars, dockBarId)) {
        // Starts as an inverted range so that the first bar sets both ends. DockedBarLines returns
        // no empty line, so each range is filled in by the loop below.
        Line line{INT_MAX, INT_MIN, std::move(docked)};
        for (std::size_t index : line.bars) {
            line.start = std::min(line.start, acrossStart(bars[index].mruDockRect));
            line.end = std::max(line.end, acrossEnd(bars[index].mruDockRect));
        }
        lines.push_back(std::move(line));
    }
    // Runs in saved order after all docked lines exist, so a later floating bar can also join a
    // line that an earlier one created.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const SECControlBarInfoEx2& bar = bars[i];
        if (bar.barId == 0 || !bar.floating || DockBarOfSavedBar(bar) != dockBarId)
            continue;
        const WinRect& r = bar.mruDockRect;
        if (!bar.docking || r.isEmpty()) {
            // The placeholder's range 0 to 0 contains no middle, so a later bar with a rectangle
            // makes its own line instead of joining this one by position.
            if (lines.empty())
                lines.push_back({0, 0, {}});
            lines.back().bars.push_back(i);
            continue;
        }
        // In 64 bits: the file's numbers may be anything.
        const long long middle = acrossStart(r) + (static_cast<long long>(acrossEnd(r)) - acrossStart(r)) / 2;
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [middle](const Line& l) { return middle >= l.start && middle < l.end; });
        if (line == lines.end()) {
            // Keeps the lines ordered by start; when none starts later, the search gives end() and
            // the new line is appended. The iterator is taken from insert because the old ones may
            // be invalid after it.
            line = std::find_if(lines.begin(), lines.end(),
                                [&](const Line& l) { return l.start > acrossStart(r); });
            line = lines.insert(line, Line{acrossStart(r), acrossEnd(r), {}});
        }
        const int own = alongStart(r);
        // An equal start puts the floating bar first: among starts 0, 100 and 200, a bar starting
        // at 100 goes between the first two. With no such bar it goes to the end of the line.
        const auto after = std::find_if(line->bars.begin(), line->bars.end(), [&](std::size_t other) {
            return alongStart(bars[other].mruDockRect) >= own;
        });
        line->bars.insert(after, i);
    }
    std::vector<std::vector<std::size_t>> result;
    for (Line& line : lines)
        result.push_back(std::move(line.bars));
    return result;
}

}  // namespace shell
