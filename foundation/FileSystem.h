#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The few calls the program makes of the file system, each system's in a
// file of its own (FileSystemPosix.cpp, FileSystemWindows.cpp). Paths are
// UTF-8 with '/' between names; Windows also takes '\', and gets them as
// wide characters, so that names outside its ANSI code page work. Every
// failing call leaves the reason in errno. Streams are binary.

enum FileKind { FILE_REGULAR, FILE_FOLDER, FILE_OTHER };

struct FileStatus {
    FileKind kind;
    uint64_t size;
    int64_t modified;  // seconds since 1970
    unsigned mode;     // permission bits; 0 where the system has none
};

// What has the name, a link followed, or the link itself with followLinks
// false (a dangling link then counts); false with ENOENT when nothing does.
bool getFileStatus(const char *path, FileStatus &status, bool followLinks = true);

// A regular file opened for reading; null for anything else (EINVAL). A
// FIFO or device is never waited on.
FILE *openRegularFile(const char *path);
// The size of an open file.
bool getOpenFileSize(FILE *file, uint64_t &size);
// An existing file that is not a regular one (a device, a FIFO) opened for
// writing without waiting for a reader: a FIFO nobody reads fails at once.
FILE *openDeviceForWriting(const char *path);
// Creates a file that must not exist yet (EEXIST) and opens it for writing,
// with the permission bits given, or the default ones for mode < 0. On
// Windows it is hidden until putInPlace.
FILE *createNewFile(const char *path, int mode);
// Makes what was written to the stream durable (a full disk may only show here).
bool syncFile(FILE *file);

// Gives the closed file from the name to, replacing what has that name.
bool replaceFile(const char *from, const char *to);
// Gives the closed file from the name to only while nothing has that name;
// EEXIST otherwise, and from is kept.
bool renameIfFree(const char *from, const char *to);
bool removeFile(const char *path);

// The file a write to path ends in: path itself, or what a link there leads
// to, even when that does not exist yet.
bool resolveWriteTarget(const char *path, std::string &target);
// The names in a folder, without "." and "..".
bool listFolder(const char *folder, std::vector<std::string> &names);
// Makes a folder; EEXIST when something has the name.
bool makeFolder(const char *path);

// The working folder, absolute, '/' between names.
bool getWorkingFolder(std::string &folder);
bool setWorkingFolder(const char *folder);
// Whether files can be made in the folder (a read-only mount counts as not,
// even for an administrator).
bool canWriteInFolder(const char *folder);

// Whether the path is absolute: from '/', or on Windows from a drive
// ("C:/", "C:\"), '\' or a share ("\\server").
bool isAbsolutePath(const char *path);
// '/', and on Windows '\\' too.
bool isPathSeparator(char c);
// Where the last name of path starts: after its last separator, or its drive.
size_t fileNameStart(const std::string &path);
