#include "framework/DemoPaths.h"

#include "platform/Platform.h"

#include <unistd.h>

namespace {

String inFolder(const char *folder, const char *name) {
    String path(folder);
    // The root folder already ends in its separator.
    if (path.getLength() == 0 || path.getString()[path.getLength() - 1] != '/') path += "/";
    path += name;
    return path;
}

String workingFolder() {
    char folder[4096];
    return getcwd(folder, sizeof(folder)) ? String(folder) : String();
}

// Where the rule puts name here and now; with make, the state folder is
// made when it is the one chosen.
String placeHere(const char *name, bool make) {
    char state[4096];
    if (!platform::getStateFolder(state, sizeof(state))) state[0] = '\0';
    String working = workingFolder();
    // access asks the file system itself, so a read-only mount counts as
    // such even for root, who may write anywhere else. The folder is asked
    // by the name the paths are made of.
    bool writable = working.getLength() && access(working.getString(), W_OK) == 0;
    String path = placeDemoFile(name, working.getString(), writable, state);
    if (make && !writable && state[0] && name[0] != '/') platform::makeParentFolders(inFolder(state, "").getString());
    return path;
}

}  // namespace

String placeDemoFile(const char *name, const char *working, bool workingWritable, const char *stateFolder) {
    if (name[0] == '/') return String(name);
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
