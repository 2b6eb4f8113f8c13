#pragma once
// The pictures the widget style draws frames with, read ahead into the pixmap
// cache by libpng alone. Without this, the first group box a window paints (the
// login window's) reads the style's frame picture through Qt's image reader,
// and every image reader first opens each image-format plugin file (gif, ico,
// jpeg, svg) to read its metadata, before the login window needs any of them.
// The cached picture is the one the style would read: the same file, the same
// pixels, the same conversion to a pixmap. Where the style, the picture's kind
// or Qt's cache key for files differs, nothing is found under the key and the
// style reads the file itself, as before.

class QImage;
class QString;

namespace shell {

// The Fusion style's group box frame picture, as a resource path.
QString GroupBoxFramePicturePath();
// The key under which QPixmap::load caches the picture of path.
QString PixmapFileCacheKey(const QString& path);
// The pixels of an 8-bit RGBA PNG file without colour-space chunks (the kind
// the style's frame pictures are) as Qt's own PNG reader gives them: ARGB32,
// not premultiplied. Decoded by libpng directly (the library Qt's reader uses,
// loaded with Qt anyway), because any QImageReader, even one told the format,
// first lists every image-format plugin. A null image for any other file and
// for a cut or damaged one (libpng's errors are caught by its simplified
// reader). It reads only the style's own picture, shipped inside Qt.
QImage ReadPlainPngPicture(const QString& path);
// Puts the frame pictures of the application's style into the pixmap cache
// (once; only for the Fusion style, whose group boxes draw a picture).
void SeedStylePictureCache();

}  // namespace shell
