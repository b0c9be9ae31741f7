#pragma once

// A growable NUL-terminated byte string on a malloc'd block.
// Growth is fixed: an operation needing length L grows when L + 1 >= capacity,
// doubling the capacity until it is at least L + 1, so one spare byte always
// stays beyond the terminator after a growing edit.
class String {
public:
    String();
    explicit String(unsigned capacity);
    String(const char *s);
    String(const char *s, unsigned n);
    String(const String &o);
    ~String();

    String &operator=(const String &o) { assign(o); return *this; }
    String &operator=(const char *s) { assign(s); return *this; }
    String &operator+=(const String &o) { append(o); return *this; }
    String &operator+=(const char *s) { append(s); return *this; }

    const char *getString() const { return str; }
    unsigned getLength() const { return length; }
    unsigned getCapacity() const { return capacity; }

    void assign(const char *s);
    void assign(const String &o);
    void assign(const char *s, unsigned n);

    void append(const char *s);
    void append(const String &o);
    void append(const char *s, unsigned n);

    // Inserts n characters of s before pos; false (unchanged) when pos > length.
    bool insert(unsigned pos, const char *s, unsigned n);
    // Removes n characters from pos; false (unchanged) when pos + n > length.
    bool remove(unsigned pos, unsigned n);
    // Finds c at or after start; stores its position through index if given.
    bool find(char c, unsigned start, unsigned *index = nullptr) const;

    // Appends printf-like text: %% %d %x %X %f %g %s, no flags or widths.
    // Any other character after '%' (or the terminator) drops both.
    void appendFormat(const char *format, ...);

private:
    unsigned nextCapacity(unsigned newLength) const;

    char *str;
    unsigned length;
    unsigned capacity;
};

String operator+(const String &a, const char *b);
String operator+(const char *a, const String &b);
