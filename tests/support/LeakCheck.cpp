#include "tests/support/LeakCheck.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

namespace {

int pin(struct dl_phdr_info *info, size_t, void *)
{
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void pinLoadedLibraries()
{
    dl_iterate_phdr(pin, nullptr);
}

void useOffscreenVideo()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// The suppressions of leaks inside the GL drivers and SDL, also when the
// test runs without LSAN_OPTIONS (LSAN_OPTIONS still wins where set).
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" LSAN_SUPPRESSIONS_FILE;
}
