#include "platform/Platform.h"

#include "foundation/WindowsText.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

static bool hasStream(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program of the GUI subsystem opens no console of its own, and has no
// standard streams unless its parent handed it some (a pipe, a file). Started
// from a console, it writes to that one.
static void reachParentConsole()
{
    const bool out = hasStream(STD_OUTPUT_HANDLE), err = hasStream(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out && freopen("CONOUT$", "w", stdout)) setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (!err) freopen("CONOUT$", "w", stderr);
}

// Ctrl+C and Ctrl+Break in the console the program was started from, and that
// console closing, end the program as a close of its window does. Windows ends
// the process as soon as the handler returns from a close, logoff or shutdown,
// so the handler's thread waits there; the main loop's exit ends it.
static BOOL WINAPI endOnConsoleControl(DWORD type)
{
    requestEnd();
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) Sleep(INFINITE);
    return TRUE;
}

void initProcess(int &argc, char **&argv)
{
    reachParentConsole();
    SetConsoleCtrlHandler(endOnConsoleControl, TRUE);
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return;
    static std::vector<std::string> arguments;
    static std::vector<char *> pointers;
    arguments.clear();
    // The program's own path, as every path the program handles, has '/' between names.
    for (int i = 0; i < count; i++) arguments.push_back(i == 0 ? pathFromWide(wide[i]) : fromWide(wide[i]));
    LocalFree(wide);
    pointers.clear();
    for (std::string &argument : arguments) pointers.push_back(&argument[0]);
    pointers.push_back(nullptr);
    argc = count;
    argv = pointers.data();
}

}  // namespace platform
