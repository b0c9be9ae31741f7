#pragma once

#include "foundation/Array.h"

// What the renderer knows of one uniform of a program: its location, looked
// up once, and what it last sent there, so that a value the program already
// holds is not sent again.
struct Uniform {
    char *name;       // owned copy
    int location;     // -1: the program has no such uniform
    int nFloats;      // of value; 0: unknown
    float value[16];  // last value sent with a float setter
    int samplerUnit;  // last unit a sampler was pointed at; -1: unknown
};

// The uniforms of one program looked up so far. It lives as long as the
// program: a program made later, even under the same GL name, starts with
// an empty cache.
class UniformCache {
public:
    UniformCache() {}
    ~UniformCache();

    UniformCache(const UniformCache &) = delete;
    UniformCache &operator=(const UniformCache &) = delete;

    // The entry of name; null when it was not looked up yet.
    Uniform *find(const char *name) const;
    // A new entry with nothing known of its value; null when out of memory.
    // Entries move on the next add: keep no pointer past it.
    Uniform *add(const char *name, int location);
    // Whether the n floats differ from what the uniform is known to hold;
    // either way they are recorded as what it holds.
    static bool changeValue(Uniform &uniform, const float *values, int n);
    // Every value unknown again, locations kept: an array upload writes
    // locations that other names may stand for.
    void forgetValues();

private:
    Array<Uniform> uniforms;
};
