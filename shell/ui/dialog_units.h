#pragma once
// Dialog units, the coordinates of dialog templates: a quarter of the font's
// average character width across, an eighth of its height down.

#include <QtCore/QRect>

class QFont;

namespace shell {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int x(int du) const;
    int y(int du) const;
    QRect rect(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace shell
