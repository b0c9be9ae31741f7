#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A file that appears under its name only when it is whole. It is written to
// a temporary file (".NAME.XXXXXX") in the target's folder and renamed over
// the target by commit; a failure, a discard or the destructor removes the
// temporary file and leaves an earlier file of that name as it was. A link
// is followed, so the file it names is replaced and the link kept. A device
// or FIFO that already has the name is written directly, as there is nothing
// to rename (a FIFO without a reader fails at once instead of waiting).
//
// Every failing call leaves the reason in errno; describeFileError turns it
// into words.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Starts the file that will take the place of path. With claim, the name
    // must be free: it is taken at once by an exclusive create of an empty
    // file, so that no other writer, in this process or another, can take
    // it too (EEXIST when it is taken), and a failure removes that file too.
    bool open(const char *path, bool claim = false);
    // Buffered; a failure may only show at flush or commit.
    bool write(const void *data, size_t size);
    // Hands what write buffered to the system.
    bool flush();
    // Flushes, syncs and closes the file and renames it into place.
    bool commit();
    // Removes the unfinished file (and a claimed name); keeps errno.
    void discard();

    bool isOpen() const { return file != nullptr; }
    // The stream being written, for code that writes to a FILE.
    FILE *stream() const { return file; }
    // The name the file will have, as given to open.
    const char *getPath() const { return path.c_str(); }

private:
    std::string path;    // as given
    std::string target;  // what commit replaces: path, or the file a link names
    std::string temp;    // empty when writing directly to a device or FIFO
    FILE *file = nullptr;
    bool claimed = false;
};

// Writes size bytes as the whole file at path through an AtomicFile; false
// with errno on failure.
bool writeFileAtomically(const char *path, const void *data, size_t size);

// Takes a free name with an exclusive create of an empty file; false with
// EEXIST when anything has the name (it is never opened, so a FIFO there
// does not hold the caller up).
bool claimFileName(const char *path);
