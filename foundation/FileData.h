#pragma once

#include "foundation/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A whole file read into a malloc'd buffer, for the readers to parse in memory.
struct FileData {
    unsigned char *data;  // size bytes and a NUL after them
    size_t size;
};

// Reads a whole regular file of at most maxSize bytes; false when it cannot
// be opened or read, or is larger. On failure errno tells why: ENOENT when
// there is no such file, EINVAL when it is not a regular file (a folder, a
// FIFO or a device, which is never waited on), EFBIG when it is larger.
bool readFile(const char *fileName, FileData &file, size_t maxSize = SIZE_MAX - 1);
void releaseFile(FileData &file);

// The reason errno gives for a failed read or write of a file, in words;
// EINVAL, as openRegularFile sets it, reads "not a regular file".
const char *describeFileError(int error);

// Why a loader could not use fileName, for a message: the system's reason
// when it cannot be opened as a regular file, else damaged (what is wrong
// with a file that opens, e.g. "not a model file").
const char *unusableReason(const char *fileName, const char *damaged);
