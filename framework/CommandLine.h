#pragma once

#include "foundation/String.h"

#include <cstdio>

class Application;

// What the command line asks of one run. Window options override the stored
// settings once they are read; the application's own options go to
// Application::setOption while the line is read.
struct CommandLine {
    enum Action {
        RUN,      // start the program
        HELP,     // print the usage and end
        VERSION,  // print the version and end
        BAD,      // an option not understood; error says which
    };
    int width = 0, height = 0;  // --size; 0 keeps the stored size
    bool fullscreen = false;    // --fullscreen
};

// Reads argv[1..argc-1] ("--name value" or "--name=value"); the first option
// that is not understood stops it with BAD and its reason in error.
CommandLine::Action parseCommandLine(int argc, char **argv, Application &application, CommandLine &line,
                                     String &error);

// The usage: options, keys, and where settings and screenshots go.
void printUsage(FILE *out, const char *program, const Application &application);

// The no-argument runApplication with the command line's window options applied.
int runApplication(const CommandLine &line);
