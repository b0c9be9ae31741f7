#include "framework/Settings.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileData.h"
#include "foundation/String.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

Settings settings;

// Larger files are not settings files; they are refused, not read, and
// never written.
static const unsigned MAX_FILE_SIZE = 1 << 20;

Settings::~Settings()
{
    clear();
}

void Settings::clear()
{
    for (unsigned i = 0; i < entries.getCount(); i++) free(entries[i].name);
    for (unsigned i = 0; i < lines.getCount(); i++) free(lines[i].text);
    entries.clear();
    lines.clear();
}

// Reads "Name=value": a name of printable characters without '=' and a
// decimal signed 32-bit value, nothing else.
static bool parseEntry(const char *text, unsigned length, unsigned &nameLength, int32_t &value)
{
    unsigned i = 0;
    while (i < length && text[i] != '=') {
        if (static_cast<unsigned char>(text[i]) < 32) return false;
        i++;
    }
    if (i == 0 || i == length) return false;
    nameLength = i++;
    bool negative = i < length && text[i] == '-';
    if (negative) i++;
    if (i == length) return false;
    int64_t v = 0;
    for (; i < length; i++) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    value = static_cast<int32_t>(v);
    return true;
}

void Settings::parse(const char *text, unsigned size)
{
    clear();
    unsigned start = 0;
    while (start < size) {
        unsigned end = start;
        while (end < size && text[end] != '\n') end++;
        Line line;
        line.length = end - start;
        line.text = static_cast<char *>(malloc(line.length ? line.length : 1));
        memcpy(line.text, text + start, line.length);
        // A CR before the LF belongs to the line ending, not to the value.
        unsigned length = line.length;
        if (length > 0 && line.text[length - 1] == '\r') length--;
        unsigned nameLength;
        int32_t value;
        line.entry = parseEntry(line.text, length, nameLength, value);
        if (line.entry) {
            Entry e;
            e.name = static_cast<char *>(malloc(nameLength + 1));
            memcpy(e.name, line.text, nameLength);
            e.name[nameLength] = '\0';
            e.value = value;
            e.changed = false;
            e.line = static_cast<int>(lines.getCount());
            entries.add(e);
        }
        lines.add(line);
        start = end + 1;
    }
}

bool Settings::load(const char *path)
{
    FileData file;
    if (!readFile(path, file, MAX_FILE_SIZE)) {
        // Only a file that is not there may be written from scratch.
        keptReason = errno == ENOENT ? 0 : errno;
        return false;
    }
    keptReason = 0;
    parse(reinterpret_cast<const char *>(file.data), static_cast<unsigned>(file.size));
    releaseFile(file);
    return true;
}

int Settings::find(const char *name) const
{
    for (unsigned i = 0; i < entries.getCount(); i++) {
        if (strcasecmp(entries[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

// The first unreadable line whose text before '=' is name: a new entry of
// that name takes its place, as a value of another type is replaced.
int Settings::findLine(const char *name) const
{
    size_t n = strlen(name);
    for (unsigned i = 0; i < lines.getCount(); i++) {
        const Line &l = lines[i];
        if (!l.entry && l.length > n && l.text[n] == '=' && strncasecmp(l.text, name, n) == 0) {
            return static_cast<int>(i);
        }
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
        if (entries[i].value != value) {
            entries[i].value = value;
            entries[i].changed = true;
        }
        return;
    }
    Entry e;
    size_t n = strlen(name);
    e.name = static_cast<char *>(malloc(n + 1));
    memcpy(e.name, name, n + 1);
    e.value = value;
    e.changed = true;
    e.line = -1;
    entries.add(e);
}

bool Settings::hasChanges() const
{
    for (unsigned i = 0; i < entries.getCount(); i++) {
        if (entries[i].changed) return true;
    }
    return false;
}

char *Settings::serialise(unsigned &size) const
{
    // Each line of the file, replaced by its entry's new text where that changed.
    Array<int> replacement;
    for (unsigned i = 0; i < lines.getCount(); i++) replacement.add(-1);
    Array<int> appended;
    for (unsigned i = 0; i < entries.getCount(); i++) {
        const Entry &e = entries[i];
        if (!e.changed) continue;
        int line = e.line >= 0 ? e.line : findLine(e.name);
        if (line >= 0 && replacement[line] < 0) replacement[line] = static_cast<int>(i);
        else appended.add(static_cast<int>(i));
    }
    String text;
    for (unsigned i = 0; i < lines.getCount(); i++) {
        if (replacement[i] >= 0) {
            const Entry &e = entries[replacement[i]];
            text.appendFormat("%s=%d\n", e.name, e.value);
        } else {
            text.append(lines[i].text, lines[i].length);
            text.append("\n");
        }
    }
    for (unsigned i = 0; i < appended.getCount(); i++) {
        const Entry &e = entries[appended[i]];
        text.appendFormat("%s=%d\n", e.name, e.value);
    }
    size = text.getLength();
    char *block = static_cast<char *>(malloc(size + 1));
    memcpy(block, text.getString(), size + 1);
    return block;
}

bool Settings::save(const char *path) const
{
    if (!hasChanges()) return true;
    if (keptReason) {
        errno = keptReason;
        return false;
    }
    unsigned size;
    char *text = serialise(size);
    // What load would refuse is not written: the next start would lose it all.
    bool ok = size <= MAX_FILE_SIZE;
    if (!ok) errno = EFBIG;
    ok = ok && platform::makeParentFolders(path) && writeFileAtomically(path, text, size);
    free(text);
    return ok;
}

bool Settings::loadStored()
{
    Settings loaded;
    bool ok = platform::loadStoredSettings(
        [](void *context, const platform::StoredValue &value) {
            Settings &into = *static_cast<Settings *>(context);
            into.setInt(value.name, value.value);
            into.entries[into.entries.getCount() - 1].changed = false;
        },
        &loaded);
    if (!ok) return false;
    clear();
    keptReason = 0;
    for (unsigned i = 0; i < loaded.entries.getCount(); i++) entries.add(loaded.entries[i]);
    // The names now belong to this store.
    loaded.entries.clear();
    return true;
}

bool Settings::saveStored() const
{
    Array<platform::StoredValue> changed;
    for (unsigned i = 0; i < entries.getCount(); i++) {
        const Entry &e = entries[i];
        size_t n = strlen(e.name);
        if (!e.changed || n >= sizeof(platform::StoredValue::name)) continue;
        platform::StoredValue value;
        memcpy(value.name, e.name, n + 1);
        value.value = e.value;
        changed.add(value);
    }
    if (changed.getCount() == 0) return true;
    return platform::saveStoredSettings(&changed[0], changed.getCount());
}
