#pragma once

#include "foundation/Array.h"

#include <cstdint>

// A store of named signed 32-bit values kept between runs where
// platform::getSettingsPath says: a file of Name=value lines on Linux, the
// registry on Windows. Names compare without regard to case; entries nobody
// reads stay as they were; only changed or new entries are written, and a
// store with no changes leaves the file or key untouched.
class Settings {
public:
    Settings() = default;
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // Replaces the store with the values kept at location; false (the store
    // as it was) when they cannot be read: missing, or a file that is not a
    // regular one, is over 1 MiB or unreadable.
    bool load(const char *location);
    // Writes every changed or new entry at location, each in place of the
    // one of its name, and keeps everything else there; true without
    // touching it when nothing changed; false when it cannot be written,
    // when a file there cannot be read (it is never replaced, so the user's
    // entries in it are not lost), or when the file would be larger than
    // load reads (it then stays whole); errno then tells why. Missing folders
    // above the file are made. Changed flags stay set.
    bool save(const char *location) const;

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

    // Frees every entry.
    void clear();

    unsigned getCount() const { return entries.getCount(); }

private:
    struct Entry {
        char *name;
        int32_t value;
        bool changed;
    };
    int find(const char *name) const;

    Array<Entry> entries;
};

extern Settings settings;
