#include "framework/CommandLine.h"

#include "framework/Application.h"
#include "framework/Config.h"
#include "framework/KeyNames.h"
#include "framework/WindowPlacement.h"
#include "platform/DesktopFolder.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>

namespace {

// A window size "WxH", each side from 1 to windowLimit pixels.
bool parseSize(const char *text, int &width, int &height) {
    if (!text) return false;
    char *end;
    long w = strtol(text, &end, 10);
    if (end == text || *end != 'x') return false;
    const char *second = end + 1;
    long h = strtol(second, &end, 10);
    if (end == second || *end != '\0') return false;
    if (w < 1 || w > windowLimit || h < 1 || h > windowLimit) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The menus' name of a bound key; every default binding has one.
const char *keyName(int code) {
    const char *name = getKeyName(code);
    return name ? name : "?";
}

}  // namespace

bool Application::hasOption(const char *) const {
    return false;
}

bool Application::setOption(const char *, const char *) {
    return false;
}

const char *Application::optionsUsage() const {
    return "";
}

Application::DataLocation Application::dataLocation() const {
    return DataLocation{nullptr, nullptr, nullptr};
}

CommandLine::Action parseCommandLine(int argc, char **argv, Application &application, CommandLine &line,
                                     String &error) {
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) return CommandLine::HELP;
        if (strcmp(arg, "--version") == 0) return CommandLine::VERSION;
        if (strcmp(arg, "--fullscreen") == 0) {
            line.fullscreen = true;
            continue;
        }
        if (strncmp(arg, "--", 2) != 0 || arg[2] == '\0') {
            error = "unexpected argument \"";
            error += arg;
            error += "\"";
            return CommandLine::BAD;
        }
        // The value follows '=' or is the next argument.
        String name(arg);
        const char *value = nullptr;
        unsigned equals;
        bool joined = name.find('=', 0, &equals);
        if (joined) {
            name.remove(equals, name.getLength() - equals);
            value = arg + equals + 1;
        } else if (i + 1 < argc) {
            value = argv[i + 1];
        }
        const bool size = strcmp(name.getString(), "--size") == 0;
        if (!size && !application.hasOption(name.getString())) {
            error = "unknown option ";
            error += name;
            return CommandLine::BAD;
        }
        if (!value) {
            error = "option needs a value: ";
            error += name;
            return CommandLine::BAD;
        }
        bool taken = size ? parseSize(value, line.width, line.height) : application.setOption(name.getString(), value);
        if (!taken) {
            error = "cannot use option ";
            error += name;
            error += " ";
            error += value;
            return CommandLine::BAD;
        }
        if (!joined) i++;
    }
    return CommandLine::RUN;
}

void printUsage(FILE *out, const char *program, const Application &application) {
    fprintf(out,
            "Usage: %s [options]\n"
            "\n"
            "Options:\n"
            "  --help                  this text\n"
            "  --version               the program's version\n"
            "%s"
            "  --size WxH              window (or fullscreen mode) size in pixels, e.g. 1024x768\n"
            "  --fullscreen            start in fullscreen\n"
            "Without options the window, the fullscreen mode and the mouse and frame-rate\n"
            "settings start as they were left; the key bindings start at their defaults.\n"
            "\n",
            program, application.optionsUsage());
    fprintf(out,
            "Keys:\n"
            "  %s, %s, %s, %s\n"
            "                          move forward, back, left, right; %s up, %s down, %s to the start\n"
            "  mouse                   turns the camera once you click into the window\n"
            "  %-22s  frame rate and legend on or off\n"
            "  %-22s  menu (mode, alpha contrast, keys, display, mouse)\n"
            "  %-22s  console (type \"help\" there)\n"
            "  %-22s  screenshot\n"
            "  %-22s  frame-time graph on or off\n"
            "  %-22s  loupe: the centre of the frame enlarged 4 times, on or off\n"
            "  Alt+Enter               fullscreen and back\n"
            "  Escape                  releases the mouse; pressed again, quits\n"
            "\n",
            keyName(keyForward), keyName(keyBackward), keyName(keyLeft), keyName(keyRight),
            keyName(keyUp), keyName(keyDown), keyName(keyResetCamera), keyName(keyToggleFPS),
            keyName(keyMenu), keyName(keyConsole), keyName(keyScreenshot), keyName(keyFrameGraph),
            keyName(keyLoupe));
    char settings[4096];
    fprintf(out,
            "Files:\n"
            "  settings     %s\n"
            "  screenshots  %s/ScreenshotNN.tga\n",
            platform::getSettingsPath(settings, sizeof(settings)) ? settings : "(no home folder)",
            platform::getDesktopFolder().c_str());
}
