#pragma once

// The configuration values kept between runs and the key bindings, as
// process-wide globals. loadSettings gives them their stored or default
// values at start-up; saveSettings writes them back at shutdown.

extern int mouseSpeed;       // "MouseSpeed": mouse look, radians per pixel = value * 0.0005
extern bool invertMouse;     // "InvertMouse": moving the mouse down looks up
extern bool showFPS;         // "ShowFPS": frame-rate counter shown
extern int windowedLeft;     // "WindowedLeft" .. "WindowedBottom": outer window
extern int windowedRight;    // rectangle in windowed mode
extern int windowedTop;
extern int windowedBottom;
extern bool fullscreen;      // "Fullscreen": start in fullscreen
extern int fullscreenWidth;  // "Width": fullscreen mode
extern int fullscreenHeight; // "Height"
extern int refreshRate;      // "RefreshRate": fullscreen refresh rate in Hz

// Key bindings (Windows virtual-key codes); every run starts with the defaults.
extern int keyForward;
extern int keyBackward;
extern int keyLeft;
extern int keyRight;
extern int keyUp;
extern int keyDown;
extern int keyResetCamera;
extern int keyToggleFPS;
extern int keyMenu;
extern int keyConsole;
extern int keyScreenshot;
extern int keyFrameGraph;
extern int keyLoupe;

// Reads the settings store and sets the configuration values (stored or
// default) and the default key bindings; hides the menu and the console.
void loadSettings();
// Puts the configuration values back into the store and writes what changed.
void saveSettings();
