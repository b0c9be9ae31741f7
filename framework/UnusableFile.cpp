/*
 * Builds one line from the file name, unusableReason's answer and the caller's consequence, and
 * sends it to both stderr and the console.
 */
#include "framework/Application.h"

#include "foundation/FileData.h"

#include <cstdio>

void Application::reportUnusableFile(const char *fileName, const char *damaged, const char *consequence) {
    String line("Couldn't load \"");
    line += fileName;
    line += "\" (";
    line += unusableReason(fileName, damaged);
    line += "): ";
    line += consequence;
    fprintf(stderr, "%s\n", line.getString());
    printToConsole(line);
}
