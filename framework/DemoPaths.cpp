#include "framework/DemoPaths.h"

#include "foundation/FileSystem.h"
#include "platform/Platform.h"

#include <string>

namespace {

String inFolder(const char *folder, const char *name) {
    String path(folder);
    // The root folder already ends in its separator.
    if (path.getLength() == 0 || fileNameStart(folder) != path.getLength()) path += "/";
    path += name;
    return path;
}

String workingFolder() {
    std::string folder;
    return getWorkingFolder(folder) ? String(folder.c_str()) : String();
}

// Where the rule puts name here and now; with make, the state folder is
// made when it is the one chosen.
String placeHere(const char *name, bool make) {
    char state[4096];
    if (!platform::getStateFolder(state, sizeof(state))) state[0] = '\0';
    String working = workingFolder();
    // The folder is asked by the name the paths are made of.
    bool writable = working.getLength() && canWriteInFolder(working.getString());
    String path = placeDemoFile(name, working.getString(), writable, state);
    if (make && !writable && state[0] && !isAbsolutePath(name)) platform::makeParentFolders(inFolder(state, "").getString());
    return path;
}

}  // namespace

String placeDemoFile(const char *name, const char *working, bool workingWritable, const char *stateFolder) {
    if (isAbsolutePath(name)) return String(name);
    if (workingWritable) return working[0] ? inFolder(working, name) : String();
    return stateFolder[0] ? inFolder(stateFolder, name) : String();
}

String demoWritePath(const char *name) {
    return placeHere(name, true);
}

String demoReadPath(const char *name) {
    String path = placeHere(name, false);
    if (path.getLength() && platform::pathExists(path.getString())) return path;
    return placeDemoFile(name, workingFolder().getString(), true, "");
}
