#include "framework/Application.h"
#include "foundation/FileData.h"
#include "foundation/Latin1Text.h"
#include "image/Image.h"
#include "platform/DesktopFolder.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Puts the lowest free number from first on into path's two digits; false
// when every one is taken. Anything of that name (a FIFO too) counts as
// taken without being opened.
bool takeFreeNumber(std::string &path, size_t digits, int first) {
    for (int n = first; n < 100; n++) {
        path[digits] = static_cast<char>('0' + n / 10);
        path[digits + 1] = static_cast<char>('0' + n % 10);
        if (!platform::pathExists(path.c_str())) return true;
    }
    return false;
}

}  // namespace

void Application::takeScreenshot() {
    std::string folder = platform::getDesktopFolder();
    std::string path = folder + "/Screenshot00.tga";
    size_t digits = path.size() - 6;

    // The lowest free number is taken, so deleted screenshots are replaced
    // first. The name is taken only when the picture is whole, by a rename
    // that refuses a name something has: another instance saving at the
    // same moment makes this one try the next number.
    bool haveName = takeFreeNumber(path, digits, 0);
    Image image;
    if (haveName && !snapshot(image)) return;
    bool saved = false;
    while (haveName && !(saved = image.saveImage(path.c_str(), true, true)) && errno == EEXIST) {
        haveName = takeFreeNumber(path, digits, 10 * (path[digits] - '0') + (path[digits + 1] - '0') + 1);
    }
    String message;
    if (saved) {
        message = "Saved ";
        message += path.c_str();
    } else if (!haveName) {
        message = "Cannot save screenshot: Screenshot00.tga to Screenshot99.tga all exist in ";
        message += folder.c_str();
    } else {
        message = "Cannot save screenshot ";
        message += path.c_str();
        message += ": ";
        message += describeFileError(errno);
    }
    // The folder depends on the desktop setup, so the user is told where it
    // went; its name is UTF-8, the console's text Latin-1.
    printToConsole(String(utf8ToLatin1(message.getString()).c_str()));
    fprintf(stderr, "%s\n", message.getString());
}
