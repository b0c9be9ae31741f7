/*
 * Finds the folder with the program's data and makes it the working directory. enterDataFolder
 * collects the working and executable folders, findDataFolder tests the candidates built from them
 * in order, and the first match is entered. Without a match, the folders tried go into the error
 * message.
 */
#include "framework/DataFolder.h"

#include "foundation/FileData.h"
#include "platform/Platform.h"

#include <cstdio>
#include <string>

namespace {

// True when folder holds any one of files.
bool holdsAny(const String &folder, const char *const *files) {
    // The list must end with a null pointer, which stops this loop and the one in fileList.
    for (; *files; files++) {
        String path = folder + "/" + *files;
        FILE *f = openRegularFile(path.getString());
        if (!f) continue;
        fclose(f);
        return true;
    }
    return false;
}

// The files as a message names them: "a", "a or b", "a, b or c".
String fileList(const char *const *files) {
    String list;
    for (unsigned i = 0; files[i]; i++) {
        // Reading files[i + 1] stays within the list because files[i] is not null; a null there
        // marks the last name and selects " or ".
        if (i > 0) list += files[i + 1] ? ", " : " or ";
        list += files[i];
    }
    return list;
}

// The folder above folder, with the separator after it: "/opt/" above
// "/opt/bin", "/" above "/bin", "C:/" above "C:/bin".
String parentWithSeparator(const char *folder) {
    std::string parent(folder);
    parent.resize(fileNameStart(parent));
    return String(parent.c_str());
}

}  // namespace

String findDataFolder(const char *workingFolder, const char *executableFolder,
                      const Application::DataLocation &location, String &tried) {
    String candidates[3];
    unsigned count = 0;
    candidates[count++] = workingFolder;
    if (executableFolder) {
        // With the executable in "/opt/bin" the prefix is "/opt/", which gives "/opt/data/FOLDER"
        // and "/opt/share/PACKAGE/FOLDER".
        String prefix = parentWithSeparator(executableFolder);
        candidates[count++] = prefix + "data/" + location.folder;
        candidates[count++] = prefix + "share/" + location.package + "/" + location.folder;
    }
    tried = "";
    for (unsigned i = 0; i < count; i++) {
        if (holdsAny(candidates[i], location.files)) return candidates[i];
        // Three candidates read "A, B and C"; a lone working folder gets no separator.
        if (i > 0) tried += i + 1 == count ? " and " : ", ";
        tried += candidates[i];
    }
    return String();
}

bool enterDataFolder(const Application &application, const char *program) {
    const Application::DataLocation location = application.dataLocation();
    // A null folder means there is nothing to enter: the working directory stays as it is, and
    // that counts as success.
    if (!location.folder) return true;
    std::string working;
    char executable[4096];
    getWorkingFolder(working);
    bool known = platform::getExecutableFolder(executable, sizeof(executable));
    String tried;
    String folder = findDataFolder(working.c_str(), known ? executable : nullptr, location, tried);
    if (folder.getLength() == 0) {
        fprintf(stderr, "%s: cannot find its data (%s) in %s\n", program, fileList(location.files).getString(),
                tried.getString());
        return false;
    }
    if (!platform::changeFolder(folder.getString())) {
        fprintf(stderr, "%s: cannot change into its data folder %s\n", program, folder.getString());
        return false;
    }
    return true;
}
