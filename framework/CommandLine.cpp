/*
 * Turns the program's arguments into a CommandLine and prints the usage text. parseCommandLine
 * handles the window options itself and hands the others to the application through hasOption and
 * setOption, whose base versions accept nothing. printUsage gathers its text from the same
 * application object, so derived options, keys and commands show up in it.
 */
#include "framework/CommandLine.h"

#include "framework/Application.h"
#include "framework/Config.h"
#include "framework/WindowPlacement.h"
#include "platform/DesktopFolder.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>

namespace {

// A window size "WxH", each side from 1 to windowLimit pixels.
bool parseSize(const char *text, int &width, int &height) {
    // For "800x600" the first strtol stops at 'x' and the second at the terminator; "800x", "x600"
    // and "800x600a" all fail. The outputs are written after the last test, so a refused size
    // leaves them as they were.
    if (!text) return false;
    char *end;
    long w = strtol(text, &end, 10);
    if (end == text || *end != 'x') return false;
    const char *second = end + 1;
    long h = strtol(second, &end, 10);
    if (end == second || *end != '\0') return false;
    // strtol clamps a number too large for long, so the range is tested on the long values before
    // they are narrowed to int.
    if (w < 1 || w > windowLimit || h < 1 || h > windowLimit) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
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
    // Arguments are taken left to right and the first help, version or bad one ends the loop;
    // options before it have already been applied, and those after it are not looked at.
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
        // For "--size=800x600" equals is 6: the name is cut to "--size" and value points at
        // "800x600" inside argv. "--size=" gives an empty value, not null, which parseSize then
        // refuses.
        bool joined = name.find('=', 0, &equals);
        if (joined) {
            name.remove(equals, name.getLength() - equals);
            value = arg + equals + 1;
        } else if (i + 1 < argc) {
            // The next word is taken whatever it looks like, so "--size --help" fails as an
            // unusable size instead of printing the help.
            value = argv[i + 1];
        }
        const bool size = strcmp(name.getString(), "--size") == 0;
        // Checked before the value, so an unknown option at the end of the line is reported as
        // unknown, not as lacking a value.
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
        // Skips the next argument only when it served as the value.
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
    fputs("Keys:\n", out);
    Array<KeyHelp> keys;
    application.listKeys(keys);
    printKeyTable(out, keys);
    // The console's own list, indented like the keys.
    fputs("\nConsole commands:\n  ", out);
    // Kept in a local because the loop walks a pointer into its buffer.
    const String commands = application.consoleHelp();
    for (const char *c = commands.getString(); *c; c++) {
        fputc(*c, out);
        if (*c == '\n') fputs("  ", out);
    }
    fputs("\n\n", out);
    char settings[4096];
    // The desktop folder's temporary string lives until the whole fprintf call is done, so its
    // c_str() stays valid while printing.
    fprintf(out,
            "Files:\n"
            "  settings     %s\n"
            "  screenshots  %s/ScreenshotNN.tga\n",
            platform::getSettingsPath(settings, sizeof(settings)) ? settings : "(no home folder)",
            platform::getDesktopFolder().c_str());
}
