/*
 * Replays traced GL calls, given as text, against a small model of GL state and counts per
 * function how many were sent and how many changed something. The model maps the name of a state
 * to its last value and is kept between runs, so a run without counting can prepare it for a
 * counted one. Calls must come in the order they were made, because the active unit and the
 * current program decide which state a later call touches.
 */
#include "tests/renderer/StateTracker.h"

// The value of "key = value" in a call's argument text.
static std::string argument(const std::string &call, const char *key) {
    std::string pattern = std::string(key) + " = ";
    size_t start = call.find(pattern);
    if (start == std::string::npos) return std::string();
    start += pattern.size();
    size_t end = call.find_first_of(",)", start);
    return call.substr(start, end - start);
}

static std::string callName(const std::string &call) { return call.substr(0, call.find('(')); }

static std::string arguments(const std::string &call) {
    size_t open = call.find('(');
    return open == std::string::npos ? std::string() : call.substr(open);
}

static bool isTextureCap(const std::string &cap) {
    return cap == "GL_TEXTURE_1D" || cap == "GL_TEXTURE_2D" || cap == "GL_TEXTURE_3D" || cap == "GL_TEXTURE_CUBE_MAP";
}

void StateTracker::run(const std::vector<std::string> &calls, bool count) {
    for (const std::string &call : calls) {
        std::string name = callName(call);
        bool needed = true;
        if (name == "glActiveTextureARB") {
            activeUnit = argument(call, "texture");
            needed = false; // accounted for at the change it serves
        } else if (name == "glGetUniformLocationARB") {
            needed = false;
        } else {
            std::string key, value;
            bool perUnit = false;
            if (name == "glEnable" || name == "glDisable") {
                key = "cap " + argument(call, "cap");
                value = name == "glEnable" ? "on" : "off";
                perUnit = isTextureCap(argument(call, "cap"));
            } else if (name == "glBindTexture") {
                key = "binding " + argument(call, "target");
                value = argument(call, "texture");
                perUnit = true;
            } else if (name.compare(0, 8, "glTexEnv") == 0) {
                key = "env " + argument(call, "pname");
                value = arguments(call);
                perUnit = true;
            } else if (name == "glUseProgramObjectARB") {
                key = "program";
                value = argument(call, "programObj");
                program = value;
            } else if (name.compare(0, 9, "glUniform") == 0) {
                // Uniform values belong to a program, so location 2 of program 3 and location 2 of
                // program 4 are two states.
                key = "uniform " + program + " " + argument(call, "location");
                value = arguments(call);
            } else {
                key = name;
                value = arguments(call);
            }
            if (perUnit) key += " on " + activeUnit;
            // The count is tested first because state[key] would create the entry. A state not met
            // before counts as changed.
            needed = state.count(key) == 0 || state[key] != value;
            state[key] = value;
            // Starting from unit 0, activating units 1, 0 and 1 and then binding a new texture
            // gives three activations sent but one needed.
            if (needed && perUnit && activeUnit != effectiveUnit) {
                effectiveUnit = activeUnit;
                if (count) counts["glActiveTextureARB"].needed++;
            }
        }
        if (count) {
            counts[name].sent++;
            if (needed) counts[name].needed++;
        }
    }
}
