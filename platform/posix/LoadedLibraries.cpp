/*
 * In builds with AddressSanitizer, collects the names of the loaded shared objects and then pins
 * each one; in other builds the function body is empty.
 */
#include "platform/posix/LoadedLibraries.h"

#if defined(__SANITIZE_ADDRESS__)
#define KEEP_LIBRARIES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEEP_LIBRARIES 1
#endif
#endif

#ifdef KEEP_LIBRARIES
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace platform {

void keepLoadedLibraries()
{
#ifdef KEEP_LIBRARIES
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *list) {
            // The main program is listed with an empty name and is skipped. Names are copied into
            // strings, so the later loop does not depend on the loader's own list.
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string> *>(list)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // Opened again without loading, never to be unloaded; the handles are let go.
    for (const std::string &name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace platform
