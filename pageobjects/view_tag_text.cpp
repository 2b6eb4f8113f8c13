#include "pageobjects/view_tag_text.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace pageobjects {
namespace {

QString tagPart(const QString& tag) {
    return tag.isEmpty() ? QStringLiteral(" ,") : tag + QLatin1Char(',');
}

}  // namespace

QString TagPlaceSuffix(const QString& pageName) {
    // The two page names are loaded once.
    static const QString misc = resources::LoadString(IDS_MISC_WINDOW);
    static const QString toolbar = resources::LoadString(IDS_TOOLBAR);
    if (pageName.isEmpty())
        return QStringLiteral(" ;");
    if (pageName == misc)
        return QStringLiteral("Misc;");
    if (pageName == toolbar)
        return QStringLiteral("TBar;");
    return QStringLiteral("MTab;");
}

QString ViewTagText(const ViewTags& tags) {
    QString text;
    for (int n = 0; n < 6; ++n)
        text += tagPart(tags[static_cast<std::size_t>(n)]);
    return text + TagPlaceSuffix(tags[6]);
}

QString ChildTagText(const ViewTags& tags, int buttonKind) {
    QString kind;
    switch (buttonKind) {
        case kChildTransmitButton:
            kind = QStringLiteral("TX_BTN,");
            break;
        case kChildMuteButton:
            kind = QStringLiteral("MT_BTN,");
            break;
        case kChildUpButton:
            kind = QStringLiteral("UP_BTN,");
            break;
        case kChildDownButton:
            kind = QStringLiteral("DN_BTN,");
            break;
        default:
            kind = QStringLiteral("BUTTON,");
            break;
    }
    return tagPart(tags[0]) + kind + TagPlaceSuffix(tags[6]);
}

}  // namespace pageobjects
