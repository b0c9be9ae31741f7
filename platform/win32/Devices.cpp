#include "platform/win32/Win32Window.h"

#include "foundation/WindowsText.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace platform {
namespace native {

// With NO_MESSAGE_BOX set (tests that drive the program) the text goes to
// stderr only, so nothing waits for a click.
void showMessageBox(const char *caption, const char *text)
{
    const char *off = getenv("NO_MESSAGE_BOX");
    if (off && *off) return;
    Window *w = currentWindow();
    MessageBoxW(w && w->native ? w->native->hwnd : nullptr, toWide(text).c_str(), toWide(caption).c_str(),
                MB_OK | MB_ICONERROR);
}

// The clipboard takes text only from a window of ours, which owns it after.
bool setClipboardText(const char *utf8)
{
    Window *w = currentWindow();
    if (!w || !w->native) return false;
    std::wstring text = toWide(utf8);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory) return false;
    memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    if (!OpenClipboard(w->native->hwnd)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!taken) GlobalFree(memory);
    return taken;
}

char *getClipboardText()
{
    Window *w = currentWindow();
    if (!OpenClipboard(w && w->native ? w->native->hwnd : nullptr)) return nullptr;
    char *copy = nullptr;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t *text = static_cast<const wchar_t *>(GlobalLock(memory))) {
            if (*text) copy = strdup(fromWide(text).c_str());
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return copy;
}

}  // namespace native
}  // namespace platform
