// Windows host tests, one mode per CTest test: vantrel_host_tests <mode>. Exit code 0 when every check held.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Checks.h"

// The definitions are in the test sources; a signature that differs from them fails when linking.
void runTextTests(Checks& checks);
void runWindowTests(Checks& checks);
void runThemeTests(Checks& checks);
void runEntryTests(Checks& checks);
void runUnstartedEngineTests(Checks& checks);
void runProcessTests(Checks& checks);
void runResourceTests(Checks& checks);

int main(int argc, char** argv)
{
    struct Mode
    {
        const char* name;
        void (*run)(Checks&);
    };
    // The name is what the command line must give, and the usage text is built from the same
    // table, so a new mode needs just a declaration and a row.
    const Mode modes[] = {
        {"text", &runTextTests},
        {"window", &runWindowTests},
        {"theme", &runThemeTests},
        {"entry", &runEntryTests},
        {"unstarted", &runUnstartedEngineTests},
        {"process", &runProcessTests},
        {"resources", &runResourceTests},
    };
    for (const Mode& mode : modes) {
        // Checking argc first makes sure argv[1] exists; a missing, extra or unknown argument ends
        // in the usage text.
        if (argc == 2 && std::strcmp(argv[1], mode.name) == 0) {
            Checks checks;
            mode.run(checks);
            std::printf("%s: %d failure(s)\n", mode.name, checks.failures());
            return checks.failures() == 0 ? 0 : 1;
        }
    }
    std::fprintf(stderr, "usage: vantrel_host_tests <mode>; modes:");
    for (const Mode& mode : modes)
        std::fprintf(stderr, " %s", mode.name);
    std::fprintf(stderr, "\n");
    // Distinct from 1, which means that checks failed, so a wrong call can be told from a failing
    // test.
    return 2;
}
