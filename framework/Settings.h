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

    // Reads the file at path, appending its entries; false when it cannot be read.
    bool load(const char *path);
    // Writes the file back with every changed entry; false when it cannot be
    // written (the old file then stays whole). Changed flags stay set.
    bool save(const char *path);

    // The first entry's value with a name equal to name ignoring case, or def.
    int getInt(const char *name, int def) const;
    bool getBool(const char *name, bool def) const;
    // Stores value under name, marking the entry changed when it differs or is new.
    void setInt(const char *name, int value);
    void setBool(const char *name, bool value) { setInt(name, value ? 1 : 0); }

    // Frees every entry and every kept line.
    void clear();

    unsigned getCount() const { return entries.getCount(); }

private:
    struct Entry {
        char *name;
        int32_t value;
        bool changed;
        // Index of the file line the entry came from; -1 for a new entry.
        int line;
    };
    int find(const char *name) const;

    Array<Entry> entries;
    // Every line of the file as read, entries and unreadable lines alike, so
    // that a save rewrites only the lines of changed entries.
    Array<char *> lines;
};

extern Settings settings;
