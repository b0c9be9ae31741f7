#include "platform/win32/Win32Window.h"

namespace platform {

// Whether a fullscreen window switched the display away from the desktop mode.
static bool modeChanged = false;

namespace native {

bool getDisplayMode(int index, DisplayMode &mode)
{
    DEVMODEW device = {};
    device.dmSize = sizeof(device);
    if (!EnumDisplaySettingsW(nullptr, static_cast<DWORD>(index), &device)) return false;
    mode.width = static_cast<int>(device.dmPelsWidth);
    mode.height = static_cast<int>(device.dmPelsHeight);
    mode.bitsPerPixel = static_cast<int>(device.dmBitsPerPel);
    // 0 and 1 stand for the hardware's default rate.
    mode.refreshRate = device.dmDisplayFrequency > 1 ? static_cast<int>(device.dmDisplayFrequency) : 0;
    return true;
}

void restoreDisplayMode()
{
    if (!modeChanged) return;
    ChangeDisplaySettingsW(nullptr, 0);
    modeChanged = false;
}

}  // namespace native

namespace win32 {

void fullscreenSize(int &width, int &height)
{
    DEVMODEW desktop = {};
    desktop.dmSize = sizeof(desktop);
    EnumDisplaySettingsW(nullptr, ENUM_REGISTRY_SETTINGS, &desktop);
    width = static_cast<int>(desktop.dmPelsWidth);
    height = static_cast<int>(desktop.dmPelsHeight);
    const State &s = state();
    if (!s.haveFullscreenMode || (s.fullscreenMode.width == width && s.fullscreenMode.height == height)) return;
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(s.fullscreenMode.width);
    mode.dmPelsHeight = static_cast<DWORD>(s.fullscreenMode.height);
    mode.dmBitsPerPel = static_cast<DWORD>(s.fullscreenMode.bitsPerPixel);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    if (s.fullscreenMode.refreshRate > 0) {
        mode.dmDisplayFrequency = static_cast<DWORD>(s.fullscreenMode.refreshRate);
        mode.dmFields |= DM_DISPLAYFREQUENCY;
    }
    // CDS_FULLSCREEN: the change is for this program only, and the desktop
    // mode comes back when it ends.
    if (ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return;
    modeChanged = true;
    width = s.fullscreenMode.width;
    height = s.fullscreenMode.height;
}

}  // namespace win32
}  // namespace platform
