// Every Windows test program stops with an error when a module of the program still holds a
// COM reference at exit: let go after the apartment has been left, such a reference crashed the
// program only now and then.
#include "ui/Owners.h"

#include <cstdio>
#include <cstdlib>

namespace {

void FailLoudly(const char* name) {
    std::fprintf(stderr, "A module-level COM reference is still held at exit: %s\n", name);
    std::fflush(stderr);
    std::abort();
}

[[maybe_unused]] const bool Armed = (ComReferenceHeldAtExit = FailLoudly, true);

} // namespace
