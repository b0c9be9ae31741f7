#pragma once

#include "foundation/String.h"

// Where camera paths and the frame-time log go. A name that is not absolute
// is a file of the working folder (the data folder) while that folder can be
// written; in an installed, read-only copy it is a file of the per-user state
// folder instead (platform::getStateFolder). Paths come out absolute, so that
// the console can say where a file went.

// The file a camera path or log of this name is written to; empty when
// neither folder is known.
String demoWritePath(const char *name);
// The file a camera path of this name is read from: the one demoWritePath
// names when something is there, else the working folder's.
String demoReadPath(const char *name);

// The rule of demoWritePath on given folders (stateFolder empty when unknown).
String placeDemoFile(const char *name, const char *workingFolder, bool workingWritable, const char *stateFolder);
