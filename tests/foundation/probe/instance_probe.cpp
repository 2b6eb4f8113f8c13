// Helper process for the single-instance tests: creates the guard under the
// name given as argument 1, prints "first" or "second", and with "hold" as
// argument 2 keeps the guard until its standard input closes.

#include "foundation/single_application_instance.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    CreateSingleApplicationInstance(QString::fromLocal8Bit(argv[1]), true);
    std::printf("%s\n", IsFirstApplicationInstance() ? "first" : "second");
    std::fflush(stdout);
    if (argc > 2 && std::strcmp(argv[2], "hold") == 0) {
        while (std::fgetc(stdin) != EOF) {
        }
    }
    ReleaseSingleApplicationInstance();
    return 0;
}
