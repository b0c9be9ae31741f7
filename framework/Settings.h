#pragma once

#include "foundation/Array.h"

#include <cstdint>

// A store of named signed 32-bit values kept in a text file of Name=value
// lines. Names compare without regard to case; entries nobody reads stay as
// they were; only changed or new entries are written, and a store with no
// changes leaves the file untouched. Lines that are not a valid entry are
// kept as they stand and otherwise ignored.
class Settings {
public:
    Settings() = default;
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // Replaces the store with the file at path; false (the store as it was)
    // when it cannot be read: missing, not a regular file, over 1 MiB,
    // unreadable. A file that is there but was not read is never replaced
    // by save, so the user's entries in it are not lost.
    bool load(const char *path);
    // Writes the file with every changed or new entry in place; true without
    // touching the file when nothing changed; false when it cannot be
    // written, when the last load refused an existing file, or when the text
    // would be larger than load reads (the old file then stays whole);
    // errno then tells why. Missing folders above the file are made. Changed
    // flags stay set.
    bool save(const char *path) const;

    // The same from and to the platform's own store (the registry on
    // Windows), where the settings are no file: load replaces the entries
    // with its values, save writes the changed and new ones.
    bool loadStored();
    bool saveStored() const;

    // Replaces the store with the lines of a file's text.
    void parse(const char *text, unsigned size);
    // The file's new text, as a malloc'd block of size bytes the caller frees.
    char *serialise(unsigned &size) const;
    // Whether any entry must be written.
    bool hasChanges() const;

    // The first entry's value with a name equal to name ignoring case, or def.
    int getInt(const char *name, int def) const;
    // A stored value other than 0 is true.
    bool getBool(const char *name, bool def) const;
    // Stores value under name, marking the entry changed when it differs or is new.
    void setInt(const char *name, int value);
    // True is stored as 1, false as 0.
    void setBool(const char *name, bool value) { setInt(name, value ? 1 : 0); }

    // Frees every entry and every kept line.
    void clear();

    unsigned getCount() const { return entries.getCount(); }

private:
    struct Entry {
        char *name;
        int32_t value;
        bool changed;
        int line;  // the file line it came from; -1 for a new entry
    };
    struct Line {
        char *text;  // not NUL-terminated; may hold any bytes
        unsigned length;
        bool entry;  // read as an entry (otherwise kept and ignored)
    };
    int find(const char *name) const;
    int findLine(const char *name) const;

    Array<Entry> entries;
    Array<Line> lines;
    int keptReason = 0;  // errno of the last load when it found a file it could not read
};

extern Settings settings;
