#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A whole file read into a malloc'd buffer, for the readers to parse in memory.
struct FileData {
    unsigned char *data;  // size bytes and a NUL after them
    size_t size;
};

// Opens a file with open's flags and O_NONBLOCK, so that a FIFO never makes
// the caller wait (one nobody reads fails with ENXIO when opened for
// writing), and hands it back as a blocking stream of fopen's mode; null,
// errno the reason, on failure.
FILE *openWithoutWaiting(const char *fileName, int flags, const char *mode);

// Opens a regular file for binary reading; null for anything else. A FIFO or
// a device is never waited on and a folder, which opens and reports a size
// that is no file's, is refused. On failure errno tells why: ENOENT when
// there is no such file.
FILE *openRegularFile(const char *fileName);

// Reads a whole regular file of at most maxSize bytes; false when it cannot
// be opened or read, or is larger. On failure errno tells why, as above.
bool readFile(const char *fileName, FileData &file, size_t maxSize = SIZE_MAX - 1);
void releaseFile(FileData &file);

// The reason errno gives for a failed read or write of a file, in words;
// EINVAL, as openRegularFile sets it, reads "not a regular file".
const char *describeFileError(int error);

// Why a loader could not use fileName, for a message: the system's reason
// when it cannot be opened as a regular file, else damaged (what is wrong
// with a file that opens, e.g. "not a model file").
const char *unusableReason(const char *fileName, const char *damaged);
