#include "foundation/Latin1Text.h"

std::string latin1ToUtf8(const char *text)
{
    std::string utf8;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        if (*p < 0x80) {
            utf8 += static_cast<char>(*p);
        } else {
            utf8 += static_cast<char>(0xC0 | (*p >> 6));
            utf8 += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return utf8;
}

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The bytes of a UTF-8 character that starts with lead; 0 for a byte that starts none.
unsigned sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string utf8ToLatin1(const char *text)
{
    std::string latin1;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        if (*p < 0x80) {
            latin1 += static_cast<char>(*p++);
            continue;
        }
        unsigned length = sequenceLength(*p), whole = 1;
        while (whole < length && isContinuation(p[whole])) whole++;
        if (length == 0 || whole < length) {
            latin1 += '?';
            p++;
            continue;
        }
        // Only the two-byte characters from C2 80 to C3 BF are Latin-1.
        latin1 += length == 2 && *p <= 0xC3 ? static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F)) : '?';
        p += length;
    }
    return latin1;
}
