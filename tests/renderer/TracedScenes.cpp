/*
 * Runs a probe program under apitrace, dumps the trace as text and sorts its GL calls into scenes.
 * The probe marks each scene with debug messages that begin with "begin:" and "end:"; calls
 * outside such a pair are dropped, and so are the markers.
 */
#include "tests/renderer/TracedScenes.h"

#include <cstdio>
#include <cstdlib>

// The text of a dump line "123 glCall(args) = result" without number and result.
static std::string callText(const std::string &line) {
    size_t start = line.find(' ');
    if (start == std::string::npos) return std::string();
    std::string text = line.substr(start + 1);
    // The last parenthesis is sought so that one inside an argument does not cut the call short:
    // "12 glIsTexture(texture = 3) = GL_FALSE" becomes "glIsTexture(texture = 3)".
    size_t close = text.rfind(')');
    if (close != std::string::npos) text.erase(close + 1);
    return text;
}

// The marker text of a glDebugMessageInsert call, or "".
static std::string markerText(const std::string &call) {
    if (call.compare(0, 21, "glDebugMessageInsert(") != 0) return std::string();
    size_t start = call.find("buf = \"");
    if (start == std::string::npos) return std::string();
    start += 7;
    size_t end = call.find('"', start);
    return end == std::string::npos ? std::string() : call.substr(start, end - start);
}

bool traceProbe(const char *probe, const char *arguments, const char *folder, std::vector<TracedScene> &scenes,
                std::string &error) {
    std::string trace = std::string(folder) + "/probe.trace";
    std::string command = "apitrace trace --api egl -o '" + trace + "' '" + probe + "' " + arguments + " >'" +
                          folder + "/probe.log' 2>&1";
    if (system(command.c_str()) != 0) {
        error = "tracing failed: " + command;
        return false;
    }
    FILE *dump = popen(("apitrace dump --color=never '" + trace + "'").c_str(), "r");
    if (!dump) {
        error = "apitrace dump did not start";
        return false;
    }

    scenes.clear();
    bool inScene = false;
    std::string line;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, dump)) {
        line += buffer;
        // fgets returns at most 4095 characters at a time, so pieces are joined until the newline
        // arrives.
        if (line.empty() || line.back() != '\n') continue; // a longer line goes on
        line.pop_back();
        std::string call = callText(line);
        line.clear();
        // This leaves out egl calls and lines that hold no call.
        if (call.empty() || call.compare(0, 2, "gl") != 0) continue;
        std::string marker = markerText(call);
        if (marker.compare(0, 6, "begin:") == 0) {
            scenes.push_back(TracedScene{marker.substr(6), {}});
            inScene = true;
        } else if (marker.compare(0, 4, "end:") == 0) {
            inScene = false;
        } else if (inScene) {
            scenes.back().calls.push_back(call);
        }
    }
    // pclose stands first so that it runs even when no scene was found; it also waits for the dump
    // to end and gives its exit status.
    if (pclose(dump) != 0 || scenes.empty()) {
        error = "no scenes in the dump of " + trace;
        return false;
    }
    return true;
}
