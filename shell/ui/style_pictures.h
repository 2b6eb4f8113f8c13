#pragma once
// The pictures the widget style draws frames with, read ahead into the pixmap
// cache by the built-in PNG reader alone. Without this, the first group box a
// window paints (the login window's) reads the style's frame picture through
// Qt's image reader without naming its format, and the reader loads every
// image-format plugin to ask each whether it reads the file before it tries its
// own PNG reader. The cached picture is the one the style would read: the same
// file, the same reader, the same conversion. Where the style or Qt's cache key
// for files differs, nothing is found under the key and the style reads the
// file itself, as before.

class QString;

namespace shell {

// The Fusion style's group box frame picture, as a resource path.
QString GroupBoxFramePicturePath();
// The key under which QPixmap::load caches the picture of path.
QString PixmapFileCacheKey(const QString& path);
// Puts the frame pictures of the application's style into the pixmap cache
// (once; only for the Fusion style, whose group boxes draw a picture).
void SeedStylePictureCache();

}  // namespace shell
