/*
 * Remembers a program's uniforms in a list searched by name, so that a caller can use find, then
 * add on a miss, and ask changeValue whether an upload is needed.
 */
#include "renderer/UniformCache.h"

#include <cstring>

UniformCache::~UniformCache() {
    for (unsigned i = 0; i < uniforms.getCount(); i++) free(uniforms[i].name);
}

Uniform *UniformCache::find(const char *name) const {
    for (unsigned i = 0; i < uniforms.getCount(); i++) {
        if (strcmp(uniforms[i].name, name) == 0) return &uniforms[i];
    }
    return nullptr;
}

Uniform *UniformCache::add(const char *name, int location) {
    Uniform uniform = {};
    uniform.name = strdup(name);
    if (!uniform.name) return nullptr;
    uniform.location = location;
    uniform.samplerUnit = -1;
    return &uniforms[uniforms.add(uniform)];
}

// n must be 1 to 16, the size of value. The comparison is bytewise: 0.0 after -0.0 counts as a
// change.
bool UniformCache::changeValue(Uniform &uniform, const float *values, int n) {
    int bytes = n * int(sizeof(float));
    if (uniform.nFloats == n && memcmp(uniform.value, values, size_t(bytes)) == 0) return false;
    uniform.nFloats = n;
    memcpy(uniform.value, values, size_t(bytes));
    return true;
}

void UniformCache::forgetValues() {
    for (unsigned i = 0; i < uniforms.getCount(); i++) {
        // No upload of n floats matches a count of 0, so the next changeValue gives true.
        uniforms[i].nFloats = 0;
        uniforms[i].samplerUnit = -1;
    }
}
