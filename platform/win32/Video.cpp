/*
 * Sets up and tears down what the program's windows share: the window class and the WGL entry
 * points. The class must be registered before initWgl, which creates a window of it, and a failure
 * there takes the class away again.
 */
#include "platform/win32/Win32Window.h"

#include "foundation/WindowsText.h"

namespace platform {

namespace win32 {

const wchar_t windowClass[] = L"Demo";

// The icon in the program's resources (Demo.rc).
static const int iconResource = 101;

// Call it straight after the failure, since a Windows call in between can replace the last error.
std::string systemError()
{
    wchar_t *text = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!FormatMessageW(flags, nullptr, GetLastError(), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr))
        return std::string();
    std::string message = fromWide(text);
    LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace win32

namespace native {

bool init()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    // A GL window keeps one device context for its life.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = win32::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(win32::iconResource));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = win32::windowClass;
    if (!RegisterClassExW(&windowClass)) {
        setError("No display", win32::systemError().c_str());
        return false;
    }
    win32::resetInput();
    if (!win32::initWgl()) {
        UnregisterClassW(win32::windowClass, instance);
        return false;
    }
    return true;
}

// Windows refuses to unregister a class that still has windows, so they must be destroyed before
// this.
void quit()
{
    win32::quitWgl();
    UnregisterClassW(win32::windowClass, GetModuleHandleW(nullptr));
}

}  // namespace native
}  // namespace platform
