#include "framework/Application.h"
#include "image/Image.h"
#include "platform/DesktopFolder.h"
#include "platform/Platform.h"

#include <cstdio>
#include <string>

void Application::takeScreenshot() {
    std::string path = platform::getDesktopFolder() + "/Screenshot00.tga";
    size_t digits = path.size() - 6;

    // The lowest free number is taken, so deleted screenshots are replaced first.
    bool found = false;
    for (int n = 0; n < 100 && !found; n++) {
        path[digits] = static_cast<char>('0' + n / 10);
        path[digits + 1] = static_cast<char>('0' + n % 10);
        // Any entry counts as taken; opening a FIFO of that name would wait for good.
        found = !platform::pathExists(path.c_str());
    }
    if (!found) return;

    Image image;
    if (!snapshot(image) || !image.saveImage(path.c_str(), true)) return;
    // The folder depends on the desktop setup, so the user is told where it went.
    String saved("Saved ");
    saved += path.c_str();
    printToConsole(saved);
    fprintf(stderr, "%s\n", saved.getString());
}
