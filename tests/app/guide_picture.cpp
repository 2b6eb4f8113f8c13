#include "tests/app/guide_picture.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <algorithm>
#include <array>
#include <vector>

namespace guidepicture {
namespace {

struct Colour {
    QRgb rgb;
    qint64 count;
};

int Component(QRgb rgb, int which) {
    return which == 0 ? qRed(rgb) : which == 1 ? qGreen(rgb) : qBlue(rgb);
}

// A run [first, last) of the colours, with the extent of each component.
struct Box {
    std::size_t first;
    std::size_t last;
    qint64 count = 0;
    std::array<int, 3> low{};
    std::array<int, 3> high{};

    int Widest() const {
        int widest = 0;
        for (int which = 1; which < 3; ++which) {
            if (high[which] - low[which] > high[widest] - low[widest])
                widest = which;
        }
        return widest;
    }
    int Range() const { return high[Widest()] - low[Widest()]; }
};

Box Measured(const std::vector<Colour>& colours, std::size_t first, std::size_t last) {
    Box box{first, last};
    box.low = {255, 255, 255};
    for (std::size_t i = first; i < last; ++i) {
        box.count += colours[i].count;
        for (int which = 0; which < 3; ++which) {
            box.low[which] = std::min(box.low[which], Component(colours[i].rgb, which));
            box.high[which] = std::max(box.high[which], Component(colours[i].rgb, which));
        }
    }
    return box;
}

// The palette of a median cut: the box that weighs most (pixels times extent) is
// split at the pixel median of its widest component until there are maxColours
// boxes; each box gives the mean of its pixels.
QList<QRgb> MedianCut(std::vector<Colour> colours, int maxColours) {
    std::vector<Box> boxes{Measured(colours, 0, colours.size())};
    while (static_cast<int>(boxes.size()) < maxColours) {
        auto heaviest = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->last - it->first < 2)
                continue;
            if (heaviest == boxes.end() || it->count * it->Range() > heaviest->count * heaviest->Range())
                heaviest = it;
        }
        if (heaviest == boxes.end())
            break;
        const Box box = *heaviest;
        const int which = box.Widest();
        std::sort(colours.begin() + box.first, colours.begin() + box.last,
                  [which](const Colour& a, const Colour& b) {
                      const int ca = Component(a.rgb, which);
                      const int cb = Component(b.rgb, which);
                      return ca != cb ? ca < cb : a.rgb < b.rgb;
                  });
        std::size_t split = box.first + 1;
        qint64 below = colours[box.first].count;
        while (split + 1 < box.last && below * 2 < box.count)
            below += colours[split++].count;
        *heaviest = Measured(colours, box.first, split);
        boxes.push_back(Measured(colours, split, box.last));
    }
    QList<QRgb> palette;
    for (const Box& box : boxes) {
        std::array<qint64, 3> sum{};
        for (std::size_t i = box.first; i < box.last; ++i) {
            for (int which = 0; which < 3; ++which)
                sum[which] += Component(colours[i].rgb, which) * colours[i].count;
        }
        const auto mean = [&](int which) {
            return static_cast<int>((sum[which] + box.count / 2) / box.count);
        };
        palette << qRgb(mean(0), mean(1), mean(2));
    }
    return palette;
}

}  // namespace

QImage Reduced(const QImage& picture, int maxWidth, int maxColours) {
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    if (image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    // In the order of their values, so that the palette does not depend on the hash.
    std::vector<Colour> colours;
    colours.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.rgb < b.rgb; });
    QList<QRgb> palette;
    if (static_cast<int>(colours.size()) <= maxColours) {
        for (const Colour& colour : colours)
            palette << colour.rgb;
    } else {
        palette = MedianCut(std::move(colours), maxColours);
    }
    // The nearest palette colour for each pixel.
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

bool Save(const QImage& reduced, const QString& path) {
    // Quality 0 is zlib's strongest compression.
    return reduced.save(path, "PNG", 0);
}

}  // namespace guidepicture
