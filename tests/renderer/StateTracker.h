#pragma once

#include <map>
#include <string>
#include <vector>

// Follows GL state through a stream of traced calls (TracedScene) and tells
// which calls change it. A unit activation is needed only for the first
// state change on a unit other than the one the last needed change went
// to; location lookups are never needed (a location can be kept).
class StateTracker {
public:
    struct Counts {
        int sent = 0, needed = 0;
    };

    // Follows calls; with count, adds them to counts by function name.
    void run(const std::vector<std::string> &calls, bool count);

    std::map<std::string, Counts> counts;

private:
    std::map<std::string, std::string> state;
    std::string activeUnit = "GL_TEXTURE0", effectiveUnit = "GL_TEXTURE0", program = "0";
};
