#include "shell/console_doc_rules.h"

#include "console/page_object_dbase.h"
#include "console/resource_types.h"

namespace shell {

QRect EmptyConfigurationNormalRect(const QRect& workArea) {
    const int dx = workArea.width() / 10;
    const int dy = workArea.height() / 10;
    return workArea.adjusted(dx, dy, -dx, -dy);
}

QString CaptionWithShortcut(const QString& caption, const QString& keyName) {
    if (!keyName.isEmpty()) {
        const qsizetype open = caption.indexOf(QLatin1String(" ["));
        return (open < 0 ? caption : caption.left(open)) + QLatin1String(" [") + keyName + QLatin1Char(']');
    }
    const qsizetype open = caption.indexOf(QLatin1Char('['));
    if (open < 0)
        return caption;
    QString cut = caption.left(open);
    if (cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    return cut;
}

bool ToolbarAcceptsRecord(const PageObjectDbase* record) {
    if (!record)
        return false;
    switch (record->GetCategory()) {
        case RC_CHANNEL:
        case RC_GENERAL_IO:
        case RC_LINE:
        case RC_LIST:
        case RC_FIRE_AMP:
            return false;
        default:
            return record->GetTypeCode() != RT_CALL_DIRECTOR;
    }
}

}  // namespace shell
