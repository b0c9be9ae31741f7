#pragma once

#include <cmath>

// Plain float vectors; vec3 is also used inside file and vertex records.
struct vec2 {
    float x, y;
};

struct vec3 {
    float x, y, z;

    vec3 &operator+=(const vec3 &b) { x += b.x; y += b.y; z += b.z; return *this; }
    vec3 &operator-=(const vec3 &b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    vec3 &operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
};

struct vec4 {
    float x, y, z, w;
};

inline vec3 operator+(const vec3 &a, const vec3 &b) { return vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(const vec3 &a, const vec3 &b) { return vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator-(const vec3 &a) { return vec3{-a.x, -a.y, -a.z}; }
// Scaling takes the scalar on the left only.
inline vec3 operator*(float s, const vec3 &a) { return vec3{s * a.x, s * a.y, s * a.z}; }

// Summed z first, as callers' rounding expects.
inline float dot(const vec3 &a, const vec3 &b) { return a.z * b.z + a.y * b.y + a.x * b.x; }
inline float length(const vec3 &a) { return sqrtf(a.x * a.x + a.y * a.y + a.z * a.z); }
