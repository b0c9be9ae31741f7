/*
 * Keeps named integers in a list, each with a flag that tells whether it must be written. load
 * replaces the list, setInt raises flags, and save passes on the flagged entries alone. Each entry
 * owns a malloc'd copy of its name, which clear frees.
 */
#include "framework/Settings.h"

#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

Settings settings;

Settings::~Settings()
{
    clear();
}

void Settings::clear()
{
    for (unsigned i = 0; i < entries.getCount(); i++) free(entries[i].name);
    entries.clear();
}

static char *copyOf(const char *name)
{
    size_t n = strlen(name);
    char *copy = static_cast<char *>(malloc(n + 1));
    memcpy(copy, name, n + 1);
    return copy;
}

bool Settings::load(const char *location)
{
    // Read aside, so that a failed read leaves the store as it was.
    Array<Entry> loaded;
    bool ok = platform::loadStoredSettings(
        location,
        [](void *context, const platform::StoredValue &value) {
            // The lambda captures nothing, so the list it fills reaches it through context.
            static_cast<Array<Entry> *>(context)->add(Entry{copyOf(value.name), value.value, false});
        },
        &loaded);
    if (!ok) {
        // Entry has no destructor, so names read before the failure are freed by hand.
        for (unsigned i = 0; i < loaded.getCount(); i++) free(loaded[i].name);
        return false;
    }
    clear();
    // Ownership of the names passes to entries, so loaded must not free them.
    for (unsigned i = 0; i < loaded.getCount(); i++) entries.add(loaded[i]);
    return true;
}

int Settings::find(const char *name) const
{
    for (unsigned i = 0; i < entries.getCount(); i++) {
        // The first match wins, so a later entry whose name differs only in case is neither read
        // nor changed.
        if (strcasecmp(entries[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

int Settings::getInt(const char *name, int def) const
{
    int i = find(name);
    return i < 0 ? def : entries[i].value;
}

bool Settings::getBool(const char *name, bool def) const
{
    int i = find(name);
    return i < 0 ? def : entries[i].value != 0;
}

void Settings::setInt(const char *name, int value)
{
    int i = find(name);
    if (i >= 0) {
        // Setting the value already held raises no flag, but going from 1 to 2 and back to 1
        // leaves it raised.
        if (entries[i].value != value) {
            entries[i].value = value;
            entries[i].changed = true;
        }
        return;
    }
    entries.add(Entry{copyOf(name), value, true});
}

bool Settings::hasChanges() const
{
    for (unsigned i = 0; i < entries.getCount(); i++) {
        if (entries[i].changed) return true;
    }
    return false;
}

bool Settings::save(const char *location) const
{
    Array<platform::StoredValue> changed;
    for (unsigned i = 0; i < entries.getCount(); i++) {
        if (entries[i].changed) changed.add(platform::StoredValue{entries[i].name, entries[i].value});
    }
    // Also keeps &changed[0] below from indexing an empty array.
    if (changed.getCount() == 0) return true;
    return platform::saveStoredSettings(location, &changed[0], changed.getCount());
}
