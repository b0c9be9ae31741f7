/*
 * Builds and combines the row-major matrices for column vectors, each function returning a new
 * matrix, so a * b applies b first.
 */
#include "Matrix.h"

#include <cmath>

mat4 operator*(const mat4 &a, const mat4 &b) {
    mat4 r;
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++) {
            float sum = a(i, 0) * b(0, j);
            sum += a(i, 1) * b(1, j);
            sum += a(i, 2) * b(2, j);
            sum += a(i, 3) * b(3, j);
            r(i, j) = sum;
        }
    }
    return r;
}

mat4 identity4() {
    return mat4(1, 0, 0, 0,
                0, 1, 0, 0,
                0, 0, 1, 0,
                0, 0, 0, 1);
}

mat4 transpose(const mat4 &m) {
    mat4 r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) r(i, j) = m(j, i);
    return r;
}

mat4 translate(const vec3 &v) {
    return mat4(1, 0, 0, v.x,
                0, 1, 0, v.y,
                0, 0, 1, v.z,
                0, 0, 0, 1);
}

// Angles are in radians. With a at 0 and b at a quarter turn, +x turns to +z.
mat4 rotateXY(float a, float b) {
    const float ca = cosf(a), sa = sinf(a), cb = cosf(b), sb = sinf(b);
    return mat4(cb, 0, -sb, 0,
                -sa * sb, ca, -sa * cb, 0,
                ca * sb, sa, ca * cb, 0,
                0, 0, 0, 1);
}

// The last row copies z into w for the later divide. With zNear 1 and zFar 3, depth is (2z - 3) /
// z: -1 at z = 1 and +1 at z = 3. zNear and zFar must differ, and neither fov nor aspect may be 0.
mat4 perspectiveMatrix(float fov, float aspect, float zNear, float zFar) {
    const float t = tanf(fov * 0.5f);
    const float d = zFar - zNear;
    return mat4(1 / t, 0, 0, 0,
                0, 1 / (aspect * t), 0, 0,
                0, 0, (zNear + zFar) / d, -(2 * zNear * zFar) / d,
                0, 0, 1, 0);
}
