#pragma once
// Page coordinates: whole millimetres of the screen at a zoom of 100 percent.
//
// PageCoordinateScaler converts between page millimetres and screen pixels
// for a zoom percent, gives the default page-object size and snaps points to
// the page grid. One instance serves the whole process (g_pPageScaler); the
// main frame creates it from its screen's size in pixels and millimetres.
//
// All results follow the integer formulas of the original program (signed
// 32-bit results, divisions truncating toward zero). Intermediate products
// are taken in 64 bits so a large value cannot overflow.
//
// Zoom, grid and screen size reach this class from configuration files and
// from the platform unchecked. Values that would divide by zero or make no
// sense are clamped to a usable range and logged to the system error log.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <optional>

class PageCoordinateScaler {
public:
    // The range of zoom percents the program works with (the zoom preference
    // page offers the same range).
    static constexpr int kMinZoom = 30;
    static constexpr int kMaxZoom = 300;
    // The range of grid sizes in millimetres.
    static constexpr int kMinGridSize = 1;
    static constexpr int kMaxGridSize = 50;
    static constexpr int kDefaultGridSize = 2;

    // screenPixels: width and height of the screen in pixels (HORZRES, VERTRES).
    // screenMm: its physical width and height in millimetres (HORZSIZE, VERTSIZE).
    // A size below 1 is replaced (pixels by 1, millimetres by the size at
    // 96 pixels per inch) and logged.
    PageCoordinateScaler(QSize screenPixels, QSize screenMm);

    int HorizontalSize() const { return m_horzSize; }
    int VerticalSize() const { return m_vertSize; }
    int HorizontalResolution() const { return m_horzRes; }
    int VerticalResolution() const { return m_vertRes; }

    // Millimetres to pixels at zoom, rounded to the nearest pixel for
    // non-negative values:
    //   x = (RH * x * z + H * 50) / (H * 100), y = (RV * y * z + V * 50) / (V * 100)
    void MmToPixels(QPoint& point, int zoom) const;
    void MmToPixels(QSize& size, int zoom) const;
    // Pixels to millimetres at zoom, rounded to the nearest millimetre for
    // non-negative values:
    //   x = (H * x * 100 + (z * RH) / 2) / (z * RH), y likewise with V and RV
    void PixelsToMm(QPoint& point, int zoom) const;
    void PixelsToMm(QSize& size, int zoom) const;
    // The four edges converted as by PixelsToMm. Edges are in the Windows
    // sense: right = x() + width(), bottom = y() + height().
    void RectPixelsToMm(QRect& rect, int zoom) const;

    // The forms used for page objects: pageZoom is the zoom of the page that
    // holds the object, or nothing when its parent is not a page (then 100).
    static int ObjectZoom(std::optional<int> pageZoom) { return pageZoom ? *pageZoom : 100; }
    void MmToPixelsForObject(std::optional<int> pageZoom, QPoint& point) const;
    void MmToPixelsForObject(std::optional<int> pageZoom, QSize& size) const;
    void PixelsToMmForObject(std::optional<int> pageZoom, QPoint& point) const;
    void PixelsToMmForObject(std::optional<int> pageZoom, QSize& size) const;
    void RectPixelsToMmForObject(std::optional<int> pageZoom, QRect& rect) const;

    // The default page-object size: 12 mm wide, 10 mm high.
    static QSize GetDefaultObjectSize() { return QSize(12, 10); }
    // The default size in pixels at zoom (MmToPixels of 12 by 10 mm).
    QSize GetDefaultObjectPixels(int zoom) const;

    // Moves each coordinate onto a multiple of the grid size: the lower
    // multiple, toward zero. Drag feedback and drop use this same snap.
    void SnapToGrid(QPoint& point) const;

    // Stores the grid size; a value outside 1..50 is clamped and logged.
    void SetGridSize(int mm);
    int GetGridSize() const { return m_gridSize; }

    // The zoom a page may hold: a value outside 30..300 is clamped and logged.
    static int ClampZoom(int zoom);

private:
    int ToPixels(int value, int res, int size, int zoom) const;
    int ToMm(int value, int res, int size, int zoom) const;

    int m_gridSize = kDefaultGridSize;
    int m_horzSize = 0;
    int m_vertSize = 0;
    int m_horzRes = 0;
    int m_vertRes = 0;
};

// The process's one scaler; created and deleted by the main frame, none
// before its window exists.
extern PageCoordinateScaler* g_pPageScaler;
// Tests: forgets the global scaler (does not delete it).
void ResetPageScalerGlobal();
