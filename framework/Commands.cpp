#include "framework/Application.h"
#include "framework/Tokenizer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// What reading one number gave.
enum class NumberRead { OK, MISSING, BAD };

// The value of a number token; BAD for a token that is not a number as a
// whole ("fast", "1.5.7") or is no finite float ("nan", "inf", "1e39"),
// which would leave the camera nowhere.
NumberRead tokenValue(const char *token, bool negative, float &value) {
    if (!isNumeric(token[0]) && token[0] != '.') return NumberRead::BAD;
    char *end = nullptr;
    float v = strtof(token, &end);
    if (*end != '\0' || !std::isfinite(v)) return NumberRead::BAD;
    value = negative ? -v : v;
    return NumberRead::OK;
}

// A value as "pos" and "angles" answer it: nine significant digits tell
// every float apart, so the answer typed back gives the same float.
void appendThree(String &response, float a, float b, float c) {
    char text[64];
    snprintf(text, sizeof(text), "%.9g, %.9g, %.9g", double(a), double(b), double(c));
    response += text;
}

// One number of "setpos" or "setangles": an optional leading comma (not for
// the first), an optional minus sign as a token of its own, then a number.
NumberRead readNumber(Tokenizer &tokens, bool allowComma, float &value) {
    char *token = tokens.next(isAlphabetical);
    if (!token) return NumberRead::MISSING;
    if (allowComma && token[0] == ',') {
        token = tokens.next(isAlphabetical);
        if (!token) return NumberRead::MISSING;
    }
    bool negative = token[0] == '-';
    if (negative) {
        token = tokens.next(isAlphabetical);
        if (!token) return NumberRead::MISSING;
    }
    return tokenValue(token, negative, value);
}

// Reads three numbers into a, b and c; the answer, or null when all three
// were read. A number that is not finite stores none of them; otherwise
// those read before a missing one are stored.
const char *readThree(Tokenizer &tokens, float &a, float &b, float &c) {
    float *targets[3] = {&a, &b, &c};
    float values[3];
    unsigned count = 0;
    NumberRead read = NumberRead::OK;
    while (count < 3 && (read = readNumber(tokens, count > 0, values[count])) == NumberRead::OK) count++;
    if (read == NumberRead::BAD) return "Bad number";
    for (unsigned i = 0; i < count; i++) *targets[i] = values[i];
    return count < 3 ? "Too few arguments" : nullptr;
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

String Application::consoleHelp() const {
    String help(commandHelp);
    const char *more = commandsHelp();
    if (more[0]) {
        help += "\n";
        help += more;
    }
    return help;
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
        response = consoleHelp();
        return true;
    }
    if (strcasecmp(cmd, "pos") == 0) {
        appendThree(response, position.x, position.y, position.z);
        return true;
    }
    if (strcasecmp(cmd, "setpos") == 0) {
        const char *problem = readThree(tokens, position.x, position.y, position.z);
        if (!problem) return true;
        response = problem;
        return false;
    }
    if (strcasecmp(cmd, "angles") == 0) {
        appendThree(response, wx, wy, wz);
        return true;
    }
    if (strcasecmp(cmd, "setangles") == 0) {
        const char *problem = readThree(tokens, wx, wy, wz);
        if (!problem) return true;
        response = problem;
        return false;
    }
    if (strcasecmp(cmd, "setspeed") == 0) {
        NumberRead read = readNumber(tokens, false, speed);
        if (read == NumberRead::OK) return true;
        response = read == NumberRead::MISSING ? "Too few arguments" : "Bad number";
        return false;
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
                demoRecording = startDemoRecording(name.getString(), response);
                demoName = name;
            }
        }
        return true;
    }
    if (strcasecmp(cmd, "demostop") == 0) {
        if (demoRecording) {
            stopDemoRecording(response);
        } else if (demoPlaying) {
            stopDemoPlayback(response);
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
        // A running playback ends here: its log is put in place before a new one starts.
        if (demoPlaying) stopDemoPlayback(response);
        demoPlaying = startDemoPlayback(name.getString(), response);
        if (demoPlaying) demoName = name;
        return true;
    }
    return false;
}
