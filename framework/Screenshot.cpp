#include "framework/Application.h"
#include "foundation/AtomicFile.h"
#include "foundation/FileData.h"
#include "image/Image.h"
#include "platform/DesktopFolder.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

void Application::takeScreenshot() {
    std::string path = platform::getDesktopFolder() + "/Screenshot00.tga";
    size_t digits = path.size() - 6;

    // The lowest free number is taken, so deleted screenshots are replaced
    // first. The name is claimed by an exclusive create, so another instance
    // saving at the same moment takes the next one; anything of that name
    // (a FIFO too) counts as taken without being opened.
    bool claimed = false, taken = true;
    for (int n = 0; n < 100 && taken; n++) {
        path[digits] = static_cast<char>('0' + n / 10);
        path[digits + 1] = static_cast<char>('0' + n % 10);
        claimed = claimFileName(path.c_str());
        taken = !claimed && errno == EEXIST;
    }
    if (taken) return;  // all hundred names are in use

    Image image;
    if (claimed && !snapshot(image)) {
        unlink(path.c_str());
        return;
    }
    // The picture replaces the empty claim only when it is written whole.
    bool saved = claimed && image.saveImage(path.c_str(), true);
    String message(saved ? "Saved " : "Cannot save screenshot ");
    message += path.c_str();
    if (!saved) {
        message += ": ";
        message += describeFileError(errno);
        if (claimed) unlink(path.c_str());
    }
    // The folder depends on the desktop setup, so the user is told where it went.
    printToConsole(message);
    fprintf(stderr, "%s\n", message.getString());
}
