#pragma once

#include <shlobj.h>
#include <string>

namespace platform {

// A folder of the shell's (FOLDERID_Desktop, FOLDERID_LocalAppData) as UTF-8
// with '/' between names; "" when the shell does not know it.
std::string knownFolder(const KNOWNFOLDERID &id);

}  // namespace platform
