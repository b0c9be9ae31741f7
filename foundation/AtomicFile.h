#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A file that appears under its name only when it is whole. It is written to
// a hidden temporary file (".NAME.XXXXXX") in the target's folder and
// renamed into place by commit; a failure, a discard or the destructor
// removes the temporary file and leaves an earlier file of that name as it
// was. A process killed while writing leaves at most the temporary file,
// which a later write into the same folder removes once it is a day old. A
// link is followed, so the file it names is replaced (or made, when the
// link leads nowhere yet) and the link kept. A device or FIFO that already
// has the name is written directly, as there is nothing to rename (a FIFO
// without a reader fails at once instead of waiting).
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
    // must stay free: open fails with EEXIST when anything has it, and
    // commit puts the file in place only if nothing has taken it meanwhile
    // (EEXIST otherwise), so that of two writers, in this process or
    // another, only one gets the name and the other's file is never seen.
    bool open(const char *path, bool claim = false);
    // Buffered; a failure may only show at flush or commit.
    bool write(const void *data, size_t size);
    // Hands what write buffered to the system.
    bool flush();
    // Flushes, syncs and closes the file and renames it into place.
    bool commit();
    // Removes the unfinished file; keeps errno.
    void discard();

    bool isOpen() const { return file != nullptr; }
    // The stream being written, for code that writes to a FILE.
    FILE *stream() const { return file; }
    // The name the file will have, as given to open.
    const char *getPath() const { return path.c_str(); }

    // Test hook: called by commit with the whole, closed temporary file just
    // before it is renamed into place; null (the default) for none.
    static void (*beforeRename)(const char *temporary, const char *target);

private:
    std::string path;    // as given
    std::string target;  // what commit replaces: path, or the file a link names
    std::string temp;    // empty when writing directly to a device or FIFO
    FILE *file = nullptr;
    bool claim = false;
};

// Writes size bytes as the whole file at path through an AtomicFile; with
// claim, only under a name nothing has (EEXIST otherwise). False with errno
// on failure.
bool writeFileAtomically(const char *path, const void *data, size_t size, bool claim = false);

// Whether name (no folder) is one that AtomicFile gives its temporary files.
bool isTemporaryFileName(const std::string &name);

// How old a temporary file must be before a write into its folder removes it.
const int64_t STALE_TEMPORARY_SECONDS = 24 * 60 * 60;
