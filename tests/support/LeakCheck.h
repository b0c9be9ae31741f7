#pragma once

// Marks every library loaded so far as never to be unloaded. GL drivers are
// loaded and unloaded with their windows; pinned, the leak report at exit can
// still name the driver an allocation came from, which the leak suppressions
// (tests/lsan.supp, taken by default by every program linking this) rely on.
void pinLoadedLibraries();

// Makes SDL use its offscreen driver unless the environment chose another,
// so GL tests never open a window on a display.
void useOffscreenVideo();
