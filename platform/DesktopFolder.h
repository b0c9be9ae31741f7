#pragma once

#include <string>

namespace platform {

// The user's desktop folder, without a trailing separator: XDG_DESKTOP_DIR
// from $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else
// $HOME/Desktop when it is a folder, else $HOME ("." without a home).
std::string getDesktopFolder();

// The XDG_DESKTOP_DIR entry of a user-dirs.dirs text, with $HOME expanded to
// home; "" when the text has no valid entry. Only "$HOME/..." and absolute
// paths are valid values, as xdg-user-dirs writes them.
std::string parseDesktopDir(const char *userDirs, const char *home);

}  // namespace platform
