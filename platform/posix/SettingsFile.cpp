/*
 * Reads and rewrites the settings text. Both directions split it into lines and judge them with
 * parseEntry, so a line that loading ignores is also one that saving knows is no entry. Loading
 * hands each entry to a callback; saving reads the file again, merges the given values into its
 * lines and writes the whole result atomically. The lines are views into the caller's buffer, so
 * the file data is released only after parsing or merging is done.
 */
#include "platform/posix/SettingsFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileData.h"

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <vector>

namespace platform {

namespace {

// One line of the text, without its '\n'.
struct Line {
    const char *text;
    size_t length;
};

std::vector<Line> linesOf(const char *text, size_t size)
{
    std::vector<Line> lines;
    // A final '\n' starts no further line: "a=1\n" gives one line, and so does "a=1". An empty
    // line in the middle is kept with length 0.
    for (size_t start = 0; start < size;) {
        size_t end = start;
        while (end < size && text[end] != '\n') end++;
        lines.push_back(Line{text + start, end - start});
        start = end + 1;
    }
    return lines;
}

// Reads "Name=value"; a CR before the LF belongs to the line ending.
bool parseEntry(const Line &line, size_t &nameLength, int32_t &value)
{
    size_t length = line.length;
    const char *text = line.text;
    // Only the local length shrinks; the Line still holds the CR, so a line that is kept is
    // written back with it.
    if (length > 0 && text[length - 1] == '\r') length--;
    size_t i = 0;
    while (i < length && text[i] != '=') {
        if (static_cast<unsigned char>(text[i]) < 32) return false;
        i++;
    }
    // Refuses an empty name, and a line where no '=' was found.
    if (i == 0 || i == length) return false;
    nameLength = i++;
    bool negative = i < length && text[i] == '-';
    if (negative) i++;
    if (i == length) return false;
    int64_t v = 0;
    for (; i < length; i++) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Checked after every digit, so v cannot overflow however long the number is. The bound is
        // one above the largest int32 to let "-2147483648" through; without the minus sign the
        // same digits fail the check below.
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool hasName(const Line &line, const char *name, size_t nameLength)
{
    // The length test comes first, as the line is not terminated by a zero and text[nameLength]
    // must lie inside it.
    return line.length > nameLength && line.text[nameLength] == '=' && strncasecmp(line.text, name, nameLength) == 0;
}

}  // namespace

void parseSettingsText(const char *text, size_t size, void (*take)(void *context, const StoredValue &value),
                       void *context)
{
    for (const Line &line : linesOf(text, size)) {
        size_t nameLength;
        int32_t value;
        if (!parseEntry(line, nameLength, value)) continue;
        std::string name(line.text, nameLength);
        // The name lives only for the duration of the call, so take must copy it to keep it.
        take(context, StoredValue{name.c_str(), value});
    }
}

std::string updateSettingsText(const char *text, size_t size, const StoredValue *values, unsigned count)
{
    std::vector<Line> lines = linesOf(text, size);
    // The value each line is replaced by; -1 keeps it.
    std::vector<int> replacement(lines.size(), -1);
    std::vector<unsigned> appended;
    for (unsigned v = 0; v < count; v++) {
        size_t n = strlen(values[v].name);
        int entryLine = -1, otherLine = -1;
        for (size_t i = 0; i < lines.size() && entryLine < 0; i++) {
            size_t nameLength;
            int32_t value;
            bool entry = parseEntry(lines[i], nameLength, value);
            // A line already claimed by an earlier value is passed over, so two values never share
            // one line.
            if (!hasName(lines[i], values[v].name, n) || replacement[i] >= 0) continue;
            if (entry) entryLine = int(i);
            else if (otherLine < 0) otherLine = int(i);
        }
        int line = entryLine >= 0 ? entryLine : otherLine;
        // The text is not changed yet: the choice is only noted, and the lines are put together in
        // one pass at the end.
        if (line >= 0) replacement[size_t(line)] = int(v);
        else appended.push_back(v);
    }
    std::string result;
    auto entryText = [&](unsigned v) {
        result += values[v].name;
        result += '=';
        result += std::to_string(values[v].value);
        result += '\n';
    };
    for (size_t i = 0; i < lines.size(); i++) {
        if (replacement[i] >= 0) {
            entryText(unsigned(replacement[i]));
        } else {
            result.append(lines[i].text, lines[i].length);
            // Each line gets its '\n' back, also a last one that had none, so appended entries
            // start on a line of their own.
            result += '\n';
        }
    }
    for (unsigned v : appended) entryText(v);
    return result;
}

bool loadStoredSettings(const char *location, void (*take)(void *context, const StoredValue &value), void *context)
{
    FileData file;
    if (!readFile(location, file, MAX_SETTINGS_FILE_SIZE)) return false;
    parseSettingsText(reinterpret_cast<const char *>(file.data), file.size, take, context);
    releaseFile(file);
    return true;
}

bool saveStoredSettings(const char *location, const StoredValue *values, unsigned count)
{
    // The file as it is now, so that what another instance wrote meanwhile
    // and every line this one does not know stay. A file that is there but
    // cannot be read is never replaced: its entries would be lost.
    FileData file;
    bool exists = readFile(location, file, MAX_SETTINGS_FILE_SIZE);
    if (!exists && errno != ENOENT) return false;
    std::string text = exists ? updateSettingsText(reinterpret_cast<const char *>(file.data), file.size, values, count)
                              : updateSettingsText("", 0, values, count);
    if (exists) releaseFile(file);
    // What the next start would refuse is not written.
    if (text.size() > MAX_SETTINGS_FILE_SIZE) {
        errno = EFBIG;
        return false;
    }
    return makeParentFolders(location) && writeFileAtomically(location, text.data(), text.size());
}

}  // namespace platform
