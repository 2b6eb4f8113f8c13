// The XML parser on arbitrary files: load, walk the whole tree, and save what
// was loaded.

#include "foundation/xmlparser.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzfiles::Write("in.xml", data, size);
    XMLParser parser;
    if (parser.Load(path) == 0) {
        parser.WalkTree();
        parser.Save(fuzzfiles::Path("out.xml"));
    }
    return 0;
}
