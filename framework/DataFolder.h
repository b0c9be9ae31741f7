#pragma once

#include "foundation/String.h"
#include "framework/Application.h"

// The one folder holding the program's data, the first of these that holds
// any of location.files: the working folder (a start in the data folder, or
// in a copy of it, even one that lacks some of its files), then
// PREFIX/data/FOLDER (the build tree) and PREFIX/share/PACKAGE/FOLDER (an
// installed tree), PREFIX being the folder above the executable's. Empty
// when none holds them; tried then names every folder looked in.
String findDataFolder(const char *workingFolder, const char *executableFolder,
                      const Application::DataLocation &location, String &tried);

// Makes the application's data folder the working directory, so that its
// relative asset paths hold from wherever the program was started; false
// with a message naming the folders looked in on stderr.
bool enterDataFolder(const Application &application, const char *program);
