#include "shell/ui/digital_indicator.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>

namespace {

constexpr int kMaxTextLength = 3;
// The text's band: from 2400 down, 2000 high, letters 2000 pixels high.
constexpr int kTextTop = 2400;
constexpr int kTextHeight = 2000;

QPicture Record(const QString& text, bool blink) {
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, DigitalIndicator::kFrameSize, DigitalIndicator::kFrameSize));
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, DigitalIndicator::kFrameSize, DigitalIndicator::kFrameSize),
               blink ? QColor(234, 234, 0) : QColor(0, 200, 0));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kTextHeight);
    font.setBold(true);
    p.setFont(font);
    p.setPen(blink ? Qt::black : Qt::white);
    p.drawText(QRect(0, kTextTop, DigitalIndicator::kFrameSize, kTextHeight), Qt::AlignHCenter, text);
    p.end();
    return picture;
}

}  // namespace

DigitalIndicator::~DigitalIndicator() = default;

QPicture DigitalIndicator::GetPicture(const QString& text, bool blink) {
    if (text.isEmpty() || text.size() > kMaxTextLength)
        return QPicture();
    const QString key = blink ? text + QStringLiteral("_Blink") : text;
    if (const auto found = m_Cache.constFind(key); found != m_Cache.constEnd())
        return *found;
    return *m_Cache.insert(key, Record(text, blink));
}
