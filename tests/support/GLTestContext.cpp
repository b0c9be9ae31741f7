/*
 * Brings up the platform, a window and a context in stages, noting each one reached so that
 * close() undoes just those, in reverse order.
 */
#include "tests/support/GLTestContext.h"

#include "platform/Platform.h"
#include "tests/support/LeakCheck.h"

bool GLTestContext::open(int width, int height)
{
    close();
    // Has to come before platform::init(), because SDL picks its video driver as it starts.
    useOffscreenVideo();
    if (!platform::init()) {
        reason = platform::lastError();
        return false;
    }
    platformStarted = true;
    win = platform::createWindow(0, 0, width, height, false, "GL test");
    if (win == nullptr || !platform::createContext(win)) {
        reason = platform::lastError();
        close();
        return false;
    }
    contextMade = true;
    pinLoadedLibraries();
    initExtensions(win);
    return true;
}

void GLTestContext::close()
{
    if (contextMade)
        platform::destroyContext(win);
    if (win != nullptr)
        platform::destroyWindow(win);
    if (platformStarted)
        platform::quit();
    contextMade = false;
    win = nullptr;
    platformStarted = false;
}
