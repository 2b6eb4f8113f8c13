// Both INI parsers on arbitrary files: whatever a parser read, writing it back
// and reading that file again gives the same sections, options and values.
// The 8-bit parser runs with and without its keep-trailing-blanks mode.

#include "foundation/configparser.h"
#include "foundation/configparserw.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

template <class Parser>
auto Options(const Parser& parser) {
    using Str = std::decay_t<decltype(parser.section_names().front())>;
    std::vector<std::tuple<Str, Str, Str>> out;
    for (const Str& name : parser.section_names()) {
        const auto it = parser.sections().find(name);
        if (it == parser.sections().end())
            std::abort();  // a name without its section
        for (const auto& [option, entry] : it->second.options)
            out.emplace_back(name, option, entry.value);
    }
    return out;
}

template <class Parser>
void RoundTrip(const QString& input, const char* outName, bool keepTrailingBlanks) {
    Parser first(keepTrailingBlanks);
    first.read(input);
    const QString out = fuzzfiles::Path(outName);
    if (!first.write(out, true))
        return;  // nothing to write to (empty parser, unwritable folder)
    Parser second(keepTrailingBlanks);
    if (!second.read(out))
        std::abort();  // a written file must read without duplicates
    if (Options(first) != Options(second))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = fuzzfiles::Write("in.ini", data, size);
    RoundTrip<ConfigParser>(input, "out.ini", false);
    RoundTrip<ConfigParser>(input, "out.ini", true);
    RoundTrip<ConfigParserW>(input, "outw.ini", false);
    return 0;
}
