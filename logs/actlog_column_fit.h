#pragma once
// The widths the activity log's shown columns take in their list, without a
// window: from the width each was asked for (the settings' width, or the one
// the operator dragged it to), the width its widest text needs, and the
// list's room (the width of its view beside the scroll bar).
//
// Time On, the column a dispatcher reads first, is whole and in sight: it and
// the columns after it take the wider of the two widths; the columns before it
// (Channel, Caller ID, Type) take their asked width and grow to fit their
// texts only as far as Time On then still lies inside the room. What room
// there is goes to the column that needs least more first, as much as it
// needs, then to the next; a column left narrower than its texts shows them
// elided. Without a Time On column every shown column fits its texts. Hidden
// columns are 0 wide.

#include "logs/actlog_model.h"

#include <array>
#include <optional>

namespace actlog {

using ShownColumnWidths = std::array<int, kShownColumnCount>;

// pinned: a column the operator is dragging, kept at its asked width.
ShownColumnWidths FitShownColumns(unsigned settingsWord, const ShownColumnWidths& asked,
                                  const ShownColumnWidths& textNeeds, int room,
                                  std::optional<int> pinned = std::nullopt);

}  // namespace actlog
