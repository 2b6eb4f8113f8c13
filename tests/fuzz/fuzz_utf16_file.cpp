// The UTF-16 text file on arbitrary files: every line read whole, then the same
// file read again through the fixed-size buffer read with a small buffer.

#include "foundation/stdiofileex.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzfiles::Write("text.txt", data, size);
    {
        CStdioFileEx file;
        if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
            return 0;
        QString line;
        std::size_t lines = 0;
        while (file.ReadString(line)) {
            if (++lines > size + 1)
                std::abort();  // more lines than the file has bytes
        }
    }
    {
        CStdioFileEx file;
        if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
            return 0;
        char16_t buffer[8];
        std::size_t reads = 0;
        while (file.ReadString(buffer, sizeof buffer / sizeof buffer[0])) {
            if (++reads > size + 1)
                std::abort();  // every read consumes at least one unit
        }
    }
    return 0;
}
