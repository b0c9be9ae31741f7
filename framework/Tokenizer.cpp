/*
 * Cuts a private copy of a string into tokens or rests of lines, moving position forward through
 * it. next skips white space and takes a number, a run of characters the caller's isIdentifier
 * accepts, or a single character; restOfLine goes on from where the last call stopped. Both return
 * text held in a ring of buffers, so a result lasts only until the ring comes round to its buffer
 * again.
 */
#include "framework/Tokenizer.h"

#include <cstdlib>
#include <cstring>

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNumeric(char c) {
    return c >= '0' && c <= '9';
}

bool isAlphabetical(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNewLine(char c) {
    return c == '\r' || c == '\n';
}

Tokenizer::Tokenizer(unsigned nBuffers)
    : text(nullptr), length(0), tokenStart(0), position(0), ringIndex(0) {
    // store takes a remainder by the count, so it must not be zero.
    if (nBuffers == 0) nBuffers = 1;
    for (unsigned i = 0; i < nBuffers; i++) buffers.add(Buffer{nullptr, 0});
}

Tokenizer::~Tokenizer() {
    free(text);
    for (unsigned i = 0; i < buffers.getCount(); i++) free(buffers[i].data);
}

void Tokenizer::setString(const char *s) {
    if (!s) s = "";
    size_t n = strlen(s);
    // Copied before the old text is freed, so s may point into it.
    char *copy = static_cast<char *>(malloc(n + 1));
    memcpy(copy, s, n + 1);
    free(text);
    text = copy;
    length = static_cast<unsigned>(n);
    tokenStart = 0;
    position = 0;
}

char *Tokenizer::next(bool (*isIdentifier)(char)) {
    unsigned i = position;
    while (i < length && isWhiteSpace(text[i])) i++;
    tokenStart = i;
    // One character is taken up front, so one that starts neither a number nor an identifier is a
    // token by itself. At the end of the text this leaves position beyond length, which at and
    // restOfLine allow for.
    position = i + 1;
    if (tokenStart >= length) return nullptr;

    char first = text[tokenStart];
    // ".5" starts a number, "." alone does not. Every later dot is taken too, so "1.2.3" is one
    // token.
    if (isNumeric(first) || (first == '.' && isNumeric(at(position)))) {
        while (position < length && (isNumeric(text[position]) || text[position] == '.')) position++;
        // An exponent belongs to the number when digits follow its letter
        // (and sign): "1e3" and "1.5e-3" are one token each, "2e" two.
        if (at(position) == 'e' || at(position) == 'E') {
            unsigned digits = position + 1;
            if (at(digits) == '+' || at(digits) == '-') digits++;
            if (isNumeric(at(digits))) {
                position = digits;
                while (position < length && isNumeric(text[position])) position++;
            }
        }
    } else if (isIdentifier(first)) {
        while (position < length && (isIdentifier(text[position]) || isNumeric(text[position]))) position++;
    }
    return store(tokenStart, position);
}

char Tokenizer::at(unsigned i) const {
    return i < length ? text[i] : '\0';
}

char *Tokenizer::restOfLine() {
    // Null means the end of the text; an empty rest before a line break gives "" instead.
    if (position >= length) return nullptr;
    unsigned start = position;
    unsigned end = start;
    while (end < length && !isNewLine(text[end])) end++;
    if (end < length) {
        char c = text[end++];
        // A CR LF or LF CR pair ends the line as one break.
        if (end < length && isNewLine(text[end]) && text[end] != c) end++;
    }
    // The break is passed over but left out of the result.
    position = end;
    return store(start, end);
}

char *Tokenizer::store(unsigned start, unsigned end) {
    // With 2 buffers, the third result overwrites the first.
    ringIndex = (ringIndex + 1) % buffers.getCount();
    Buffer &b = buffers[ringIndex];
    unsigned need = end - start + 1;
    if (b.size < need) {
        free(b.data);
        b.data = static_cast<char *>(malloc(need));
        b.size = need;
    }
    memcpy(b.data, text + start, need - 1);
    b.data[need - 1] = '\0';
    return b.data;
}
