#include "framework/Application.h"
#include "framework/CommandLine.h"
#include "framework/DataFolder.h"
#include "foundation/FileSystem.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstring>

// Without arguments the program starts from the settings file as it was
// left; the options change that start, or print something and end.
int main(int argc, char **argv)
{
    platform::initProcess(argc, argv);
    const char *program = argc > 0 && argv[0][0] ? argv[0] : "program";
    program += fileNameStart(program);

    CommandLine line;
    String error;
    int code = -1;
    switch (parseCommandLine(argc, argv, *app, line, error)) {
    case CommandLine::HELP:
        printUsage(stdout, program, *app);
        code = 0;
        break;
    case CommandLine::VERSION:
        printf("%s %s\n", program, PROGRAM_VERSION);
        code = 0;
        break;
    case CommandLine::BAD:
        fprintf(stderr, "%s: %s\n\n", program, error.getString());
        printUsage(stderr, program, *app);
        code = 2;
        break;
    case CommandLine::RUN:
        if (!enterDataFolder(*app, program)) code = 1;
        break;
    }
    if (code >= 0) {
        delete app;
        app = nullptr;
        return code;
    }
    return runApplication(line);
}
