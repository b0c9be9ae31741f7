#pragma once

#include "foundation/Array.h"

// Character classes of the console's command syntax. Bytes above 127 belong
// to none of them.
bool isWhiteSpace(char c);
bool isNumeric(char c);
bool isAlphabetical(char c);
bool isNewLine(char c);

// Splits a line of text into tokens: numbers ("1.5", ".5", "1e3", "1.5e-3";
// a sign is a token of its own), identifiers accepted by
// a caller's test, and single other characters. A returned token lives in a
// ring of buffers and stays valid until as many further tokens have been
// returned as the ring has buffers.
class Tokenizer {
public:
    explicit Tokenizer(unsigned nBuffers = 1);
    ~Tokenizer();
    Tokenizer(const Tokenizer &) = delete;
    Tokenizer &operator=(const Tokenizer &) = delete;

    void setString(const char *text);
    // The next token, or null at the end of the text. isIdentifier decides
    // which characters start and continue a word (digits always continue one).
    char *next(bool (*isIdentifier)(char));
    // Everything from the separator after the last token to the end of its
    // line (line break included), or null when nothing is left.
    char *restOfLine();

private:
    struct Buffer {
        char *data;
        unsigned size;
    };

    char *store(unsigned start, unsigned end);
    // The character at i, or NUL past the end.
    char at(unsigned i) const;

    char *text;
    unsigned length;
    unsigned tokenStart;
    unsigned position;
    Array<Buffer> buffers;
    unsigned ringIndex;
};
