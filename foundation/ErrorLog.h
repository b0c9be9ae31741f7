#pragma once

#include "foundation/Array.h"

// Lines of explanation collected from failing loaders, shown together when
// the graphics start-up fails.
class ErrorLog {
public:
    ErrorLog() = default;
    ~ErrorLog();
    ErrorLog(const ErrorLog &) = delete;
    ErrorLog &operator=(const ErrorLog &) = delete;

    // Adds one entry per line of message; runs of CR and LF end a line.
    void add(const char *message);
    // Every entry followed by "\n", as a malloc'd text the caller frees.
    char *join() const;
    // Frees every entry; the storage stays for later entries.
    void clear();

    unsigned getCount() const { return lines.getCount(); }
    const char *getLine(unsigned index) const { return lines[index]; }

private:
    Array<char *> lines;
};

extern ErrorLog errorLog;

// The process-wide log's operations.
void addError(const char *message);
// Adds before, fileName and after as one message, for the loaders' messages
// that name their file.
void addFileError(const char *before, const char *fileName, const char *after);
char *joinErrors();
void clearErrors();
