#pragma once

#include "Vector.h"

// A 4x4 float matrix stored row by row (element (r, c) at 4r + c), acting on
// column vectors with the translation in column 3. glLoadMatrixf wants the
// other order: hand it transpose(m).
struct mat4 {
    float m[16];

    mat4() = default;
    mat4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
         float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    float &operator()(int row, int col) { return m[4 * row + col]; }
    float operator()(int row, int col) const { return m[4 * row + col]; }
    const float *data() const { return m; }
};

mat4 operator*(const mat4 &a, const mat4 &b);
mat4 identity4();
mat4 transpose(const mat4 &m);
mat4 translate(const vec3 &v);
// X rotation by a multiplied on the right by Y rotation by b.
mat4 rotateXY(float a, float b);
// Left-handed: eye looks along +z, zNear maps to depth -1 and zFar to +1.
// aspect is height / width, so fov is the horizontal field of view.
mat4 perspectiveMatrix(float fov, float aspect, float zNear, float zFar);
