/*
 * Keeps a growable text in one malloc'd block that the object owns. Between calls length is below
 * capacity and str[length] is NUL, so the block can be handed out as a C string. append and
 * appendFormat end in insert, which together with assign does the growing through nextCapacity.
 * Both accept source text that lies in the string's own block.
 */
#include "String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

String::String() : String(32u) {}

// cap counts the NUL and must be at least 1, as the first byte is written at once.
String::String(unsigned cap) : str(static_cast<char *>(malloc(cap))), length(0), capacity(cap) {
    str[0] = '\0';
}

String::String(const char *s) : String(s, static_cast<unsigned>(strlen(s))) {}

String::String(const char *s, unsigned n) : String(n + 1) {
    memcpy(str, s, n);
    str[n] = '\0';
    length = n;
}

String::String(const String &o) : str(static_cast<char *>(malloc(o.capacity))), length(o.length), capacity(o.capacity) {
    memcpy(str, o.str, o.length + 1);
}

String::~String() {
    free(str);
}

// Doubles at least once, so repeated appends seldom reallocate: from 32, a newLength of 100 gives
// 64, then 128. A capacity of 0 would never grow.
unsigned String::nextCapacity(unsigned newLength) const {
    unsigned cap = capacity;
    do {
        cap *= 2;
    } while (cap < newLength + 1);
    return cap;
}

void String::assign(const char *s) { assign(s, static_cast<unsigned>(strlen(s))); }
void String::assign(const String &o) { assign(o.str, o.length); }

void String::assign(const char *s, unsigned n) {
    if (n + 1 >= capacity) {
        // The new block is filled before the old one is freed: s may point into it.
        unsigned cap = nextCapacity(n);
        char *block = static_cast<char *>(malloc(cap));
        memcpy(block, s, n);
        free(str);
        str = block;
        capacity = cap;
    } else {
        // memmove, because s may be a part of this very string.
        memmove(str, s, n);
    }
    str[n] = '\0';
    length = n;
}

void String::append(const char *s) { append(s, static_cast<unsigned>(strlen(s))); }
void String::append(const String &o) { append(o.str, o.length); }

void String::append(const char *s, unsigned n) {
    insert(length, s, n);
}

// A pos equal to length appends; one beyond it fails and changes nothing.
bool String::insert(unsigned pos, const char *s, unsigned n) {
    if (pos > length) return false;
    unsigned newLength = length + n;
    // s may point into our own block, which realloc can move.
    const bool inside = s >= str && s < str + capacity;
    // Taken before realloc, after which the old address in s is no longer valid.
    const size_t offset = inside ? static_cast<size_t>(s - str) : 0;
    if (newLength + 1 >= capacity) {
        capacity = nextCapacity(newLength);
        str = static_cast<char *>(realloc(str, capacity));
        if (inside) s = str + offset;
    }
    if (inside) {
        // Copy the source aside; the tail move below may overwrite it.
        char *copy = static_cast<char *>(malloc(n ? n : 1));
        memcpy(copy, s, n);
        // The + 1 takes the NUL along. Inserting the own "cd" of "abcd" at 1 moves "bcd" to 3,
        // over the source's "d"; the copy still gives "acdbcd".
        memmove(str + pos + n, str + pos, length - pos + 1);
        memcpy(str + pos, copy, n);
        free(copy);
    } else {
        memmove(str + pos + n, str + pos, length - pos + 1);
        memcpy(str + pos, s, n);
    }
    length = newLength;
    return true;
}

bool String::remove(unsigned pos, unsigned n) {
    // Written as a subtraction because pos + n could wrap around; pos is known to be within length
    // by then.
    if (pos > length || n > length - pos) return false;
    memmove(str + pos, str + pos + n, length - pos - n + 1);
    length -= n;
    return true;
}

// index may be null and stays untouched when c is not found; a start at or past the end finds
// nothing.
bool String::find(char c, unsigned start, unsigned *index) const {
    for (unsigned i = start; i < length; i++) {
        if (str[i] == c) {
            if (index) *index = i;
            return true;
        }
    }
    return false;
}

namespace {

// Appends one printf conversion of a single argument, whatever its length.
template <typename T>
void appendConversion(String &s, const char *conversion, T value) {
    char small[64];
    // snprintf returns the full length even when it cuts the text off. "%f" of 1e300 needs 308
    // characters, so it is formatted again into a block of 309.
    int n = snprintf(small, sizeof(small), conversion, value);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof(small)) {
        s.append(small, static_cast<unsigned>(n));
        return;
    }
    char *big = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
    snprintf(big, static_cast<size_t>(n) + 1, conversion, value);
    s.append(big, static_cast<unsigned>(n));
    free(big);
}

}  // namespace

// Takes only the conversions listed, without flags or widths: "%5d" loses "%5", appends "d" and
// uses no argument. A single '%' at the end is dropped. format must not point into this string, as
// an append may move the block while p still reads from it.
void String::appendFormat(const char *format, ...) {
    va_list args;
    va_start(args, format);
    const char *p = format;
    for (;;) {
        const char *start = p;
        while (*p != '\0' && *p != '%') p++;
        append(start, static_cast<unsigned>(p - start));
        if (*p == '\0') break;
        switch (p[1]) {
        case '%': append("%", 1); break;
        case 'd': appendConversion(*this, "%d", va_arg(args, int)); break;
        case 'x': appendConversion(*this, "%x", va_arg(args, int)); break;
        case 'X': appendConversion(*this, "%X", va_arg(args, int)); break;
        case 'f': appendConversion(*this, "%f", va_arg(args, double)); break;
        case 'g': appendConversion(*this, "%g", va_arg(args, double)); break;
        case 's': append(va_arg(args, const char *)); break;
        case '\0': va_end(args); return;
        default: break;
        }
        p += 2;
    }
    va_end(args);
}

String operator+(const String &a, const char *b) {
    // The unsigned argument picks the constructor that takes a capacity, so result starts empty.
    String result(a.getLength() + static_cast<unsigned>(strlen(b)) + 1);
    result.assign(a);
    result.append(b);
    return result;
}

String operator+(const char *a, const String &b) {
    String result(static_cast<unsigned>(strlen(a)) + b.getLength() + 1);
    result.assign(a);
    result.append(b);
    return result;
}
