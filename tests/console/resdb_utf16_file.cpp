#include "tests/console/resdb_utf16_file.h"

namespace resdbtest {

Utf16Writer::Utf16Writer(const QString& path) {
    m_file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode);
}

Utf16Reader::Utf16Reader(const QString& path) {
    m_file.Open(path, CStdioFileEx::modeRead);
}

}  // namespace resdbtest
