#include "shell/ui/dialog_units.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

namespace shell {
namespace {
int mulDiv(int value, int num, int den) {
    // Rounded like the platform's MulDiv.
    const long long p = static_cast<long long>(value) * num;
    return static_cast<int>((p >= 0 ? p + den / 2 : p - den / 2) / den);
}
}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics fm(font);
    const int width =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = fm.height();
}

int DialogUnits::x(int du) const {
    return mulDiv(du, m_baseX, 4);
}
int DialogUnits::y(int du) const {
    return mulDiv(du, m_baseY, 8);
}

QRect DialogUnits::rect(int x0, int y0, int width, int height) const {
    return QRect(x(x0), y(y0), x(width), y(height));
}

}  // namespace shell
