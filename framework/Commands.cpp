#include "framework/Application.h"
#include "framework/Tokenizer.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// One number of "setpos" or "setangles": an optional leading comma (not for
// the first), an optional minus sign as a token of its own, then a number.
bool readNumber(Tokenizer &tokens, bool allowComma, float &value) {
    char *token = tokens.next(isAlphabetical);
    if (!token) return false;
    if (allowComma && token[0] == ',') {
        token = tokens.next(isAlphabetical);
        if (!token) return false;
    }
    bool negative = token[0] == '-';
    if (negative) {
        token = tokens.next(isAlphabetical);
        if (!token) return false;
    }
    float v = static_cast<float>(atof(token));
    value = negative ? -v : v;
    return true;
}

// Reads three numbers, storing each as soon as it is read.
bool readThree(Tokenizer &tokens, float &a, float &b, float &c) {
    return readNumber(tokens, false, a) && readNumber(tokens, true, b) && readNumber(tokens, true, c);
}

// The file name after a command word: the rest of the line without the one
// separator that follows the word, blanks included, without a line break.
// Empty when nothing follows.
String fileNameArgument(Tokenizer &tokens) {
    const char *rest = tokens.restOfLine();
    if (!rest || !rest[0]) return String();
    String name(rest + 1);
    unsigned n = name.getLength();
    while (n > 0 && (name.getString()[n - 1] == '\r' || name.getString()[n - 1] == '\n')) n--;
    name.remove(n, name.getLength() - n);
    return name;
}

// The commands with their arguments and units, for "help".
const char *const commandHelp =
    "help: this list\n"
    "pos: camera position x, y, z\n"
    "setpos X Y Z: move there (world units)\n"
    "angles: camera angles x, y, z (radians)\n"
    "setangles X Y Z: turn to them (radians)\n"
    "setspeed N: speed, world units a second\n"
    "width, height: client size in pixels\n"
    "demorec FILE: record the camera path\n"
    "demoplay FILE: play it, log to demo.log\n"
    "demostop: end recording or playback";

}  // namespace

const char *Application::commandsHelp() const {
    return "";
}

bool Application::processCommand(String &response) {
    Tokenizer tokens(1);
    tokens.setString(consoleLine.getString());
    const char *command = tokens.next(isAlphabetical);
    if (!command) {
        response = "No command given";
        return true;
    }
    // The token buffer is reused by every later call; keep the word.
    String word(command);
    const char *cmd = word.getString();

    if (strcasecmp(cmd, "help") == 0) {
        response = commandHelp;
        const char *more = commandsHelp();
        if (more[0]) {
            response += "\n";
            response += more;
        }
        return true;
    }
    if (strcasecmp(cmd, "pos") == 0) {
        response.appendFormat("%g, %g, %g", position.x, position.y, position.z);
        return true;
    }
    if (strcasecmp(cmd, "setpos") == 0) {
        if (readThree(tokens, position.x, position.y, position.z)) return true;
        response = "Too few arguments";
        return false;
    }
    if (strcasecmp(cmd, "angles") == 0) {
        response.appendFormat("%g, %g, %g", wx, wy, wz);
        return true;
    }
    if (strcasecmp(cmd, "setangles") == 0) {
        if (readThree(tokens, wx, wy, wz)) return true;
        response = "Too few arguments";
        return false;
    }
    if (strcasecmp(cmd, "setspeed") == 0) {
        const char *token = tokens.next(isAlphabetical);
        if (!token) {
            response = "Too few arguments";
            return false;
        }
        speed = static_cast<float>(atof(token));
        return true;
    }
    if (strcasecmp(cmd, "width") == 0) {
        response.appendFormat("%d", clientWidth);
        return true;
    }
    if (strcasecmp(cmd, "height") == 0) {
        response.appendFormat("%d", clientHeight);
        return true;
    }

    if (strcasecmp(cmd, "demorec") == 0) {
        if (demoRecording) {
            response = "Demo already being recorded";
        } else if (demoPlaying) {
            // Recording and playback share the one demo stream.
            response = "Stop demo playback first";
        } else {
            String name = fileNameArgument(tokens);
            if (name.getLength() == 0) {
                response = "No filename specified";
            } else {
                demoRecording = startDemoRecording(name.getString());
                demoName = name;
                response = demoRecording ? "Demo recording initialized" : "Error recording demo";
            }
        }
        return true;
    }
    if (strcasecmp(cmd, "demostop") == 0) {
        if (demoRecording) {
            stopDemoRecording();
            response = "Demo recording stopped";
        } else if (demoPlaying) {
            if (demoFile) fclose(demoFile);
            demoFile = nullptr;
            demoPlaying = false;
            response = "Demo play stopped";
        } else {
            response = "No demo active";
        }
        return true;
    }
    if (strcasecmp(cmd, "demoplay") == 0) {
        if (demoRecording) {
            response = "Stop demo recording first";
            return true;
        }
        String name = fileNameArgument(tokens);
        if (name.getLength() == 0) {
            response = "No filename specified";
            return true;
        }
        // A running playback ends here: its log is closed before a new one opens.
        if (demoPlaying) {
            if (demoFile) fclose(demoFile);
            demoFile = nullptr;
            demoPlaying = false;
        }
        demoPlaying = loadDemo(name.getString());
        if (demoPlaying) {
            demoName = name;
            response = "Demo play initialized";
            demoFramePos = 0;
            // Without a log the playback still runs; it just writes nothing.
            demoFile = fopen("demo.log", "wb");
        } else {
            response = "Error playing demo";
        }
        return true;
    }
    return false;
}
