#pragma once

namespace platform {

// In a build with AddressSanitizer: keeps every library loaded so far mapped
// until the process ends. LeakSanitizer names the library of a leak only
// while it is mapped, and the window system unloads some at the end (SDL
// its libdbus, the display its GL driver), so the suppressions by library
// name (tests/lsan.supp) would miss their leaks. Elsewhere it does nothing.
void keepLoadedLibraries();

}  // namespace platform
