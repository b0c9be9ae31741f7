#pragma once

#include <string>
#include <vector>

// The GL calls of one marked scene of the call probe, as apitrace dumps
// them ("glEnable(cap = GL_BLEND)"), without call numbers and results.
struct TracedScene {
    std::string name;
    std::vector<std::string> calls;
};

// Runs the probe (with its arguments) under apitrace in folder and gives its
// scenes in order; false with the reason in error when tracing fails.
bool traceProbe(const char *probe, const char *arguments, const char *folder, std::vector<TracedScene> &scenes,
                std::string &error);
