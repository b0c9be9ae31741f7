/*
 * Splits messages into lines, each a malloc'd string of its own, and joins them again into one
 * text. The free functions at the end all work on the shared errorLog. Entries live until clear or
 * the destructor frees them, so a pointer from getLine must not be kept beyond that.
 */
#include "foundation/ErrorLog.h"

#include "foundation/String.h"

#include <cstdlib>
#include <cstring>

ErrorLog errorLog;

ErrorLog::~ErrorLog()
{
    clear();
}

static bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

void ErrorLog::add(const char *message)
{
    if (!message || !*message) return;
    const char *p = message;
    while (*p) {
        // A message that starts with a break gives an empty first entry, as n is then 0.
        size_t n = 0;
        while (p[n] && !isLineBreak(p[n])) n++;
        char *line = static_cast<char *>(malloc(n + 1));
        memcpy(line, p, n);
        line[n] = '\0';
        lines.add(line);
        p += n;
        while (isLineBreak(*p)) p++;
    }
}

char *ErrorLog::join() const
{
    // The 1 is for the final NUL: entries "ab" and "c" need 1 + 3 + 2 = 6 bytes.
    size_t size = 1;
    for (unsigned i = 0; i < lines.getCount(); i++) size += strlen(lines[i]) + 1;
    char *text = static_cast<char *>(malloc(size));
    char *p = text;
    for (unsigned i = 0; i < lines.getCount(); i++) {
        size_t n = strlen(lines[i]);
        memcpy(p, lines[i], n);
        p += n;
        *p++ = '\n';
    }
    *p = '\0';
    return text;
}

void ErrorLog::clear()
{
    for (unsigned i = 0; i < lines.getCount(); i++) free(lines[i]);
    lines.clear();
}

void addError(const char *message)
{
    errorLog.add(message);
}

void addFileError(const char *before, const char *fileName, const char *after)
{
    String message(before);
    message += fileName;
    message += after;
    errorLog.add(message.getString());
}

char *joinErrors()
{
    return errorLog.join();
}

void clearErrors()
{
    errorLog.clear();
}
