/*
 * Pins down the conventions of vec3 and mat4 that the callers' formulas depend on. Matrices are
 * stored row by row and act on column vectors, so the right factor of a product applies first, and
 * a transpose gives the order GL reads. The helpers spell out the products element by element, so
 * that the matrices are checked against plain arithmetic.
 */
#include "foundation/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Takes the point's fourth coordinate as 1 and ignores the bottom row, so it holds for rotations
// and translations but not for a perspective matrix.
vec3 transformPoint(const mat4 &m, const vec3 &p) {
    return vec3{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Depth of a point on the view axis, where x and y are 0 and their terms drop out. With a
// perspective matrix z must not be 0, as it is the divisor.
float depthAfterDivide(const mat4 &m, float z) {
    float clipZ = m(2, 2) * z + m(2, 3);
    float clipW = m(3, 2) * z + m(3, 3);
    return clipZ / clipW;
}

}  // namespace

TEST(Math, VectorOperations) {
    vec3 a{1, 2, 3}, b{4, 5, 6};
    vec3 s = a + b, d = b - a, n = -a, k = 2.0f * a;
    EXPECT_EQ(s.x, 5); EXPECT_EQ(s.z, 9);
    EXPECT_EQ(d.y, 3);
    EXPECT_EQ(n.z, -3);
    EXPECT_EQ(k.y, 4);
    a += b; EXPECT_EQ(a.x, 5);
    a -= b; EXPECT_EQ(a.x, 1);
    a *= 3; EXPECT_EQ(a.z, 9);
    EXPECT_EQ(dot(vec3{1, 2, 3}, vec3{4, 5, 6}), 32);
    vec3 zero = 0.0f * vec3{7, 8, 9};
    EXPECT_EQ(length(zero), 0);
    EXPECT_FLOAT_EQ(length(vec3{3, 4, 0}), 5);
}

TEST(Math, TransposeLayoutForGL) {
    mat4 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    mat4 t = transpose(m);
    // Element 1 is row 0, column 1, and so takes the 4 from row 1, column 0.
    EXPECT_EQ(t.m[1], 4);
    mat4 tt = transpose(t);
    for (int i = 0; i < 16; i++) EXPECT_EQ(tt.m[i], m.m[i]);
    mat4 gl = transpose(translate(vec3{7, 8, 9}));
    EXPECT_EQ(gl.m[12], 7);
    EXPECT_EQ(gl.m[13], 8);
    EXPECT_EQ(gl.m[14], 9);
}

TEST(Math, ProductOrder) {
    // Translate then rotate: the view matrix moves a point by the negated
    // camera position first.
    mat4 view = rotateXY(0, 0.5f) * translate(vec3{-10, 0, 0});
    // The translation brings the point to (0, 0, 1), which the rotation turns to about (-0.479, 0,
    // 0.878). In the other order x would come out near -1.70.
    vec3 p = transformPoint(view, vec3{10, 0, 1});
    EXPECT_NEAR(p.x, -sinf(0.5f), 1e-6);
    EXPECT_NEAR(p.z, cosf(0.5f), 1e-6);
}

TEST(Math, RotateXY) {
    mat4 id = rotateXY(0, 0);
    mat4 ref = identity4();
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(id.m[i], ref.m[i]);

    const float b = 0.7f;
    vec3 p = transformPoint(rotateXY(0, b), vec3{0, 0, 1});
    EXPECT_NEAR(p.x, -sinf(b), 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(p.z, cosf(b), 1e-6);

    // X rotation times Y rotation.
    const float a = 0.3f;
    mat4 rx(1, 0, 0, 0, 0, cosf(a), -sinf(a), 0, 0, sinf(a), cosf(a), 0, 0, 0, 0, 1);
    mat4 ry(cosf(b), 0, -sinf(b), 0, 0, 1, 0, 0, sinf(b), 0, cosf(b), 0, 0, 0, 0, 1);
    mat4 both = rx * ry, r = rotateXY(a, b);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(both.m[i], r.m[i], 1e-6);
}

// The angle of 1.5 is the full width of the view: 1 / tan(0.75) = 1.0734, and divided by the
// height-to-width ratio of 0.75 it gives 1.4312. The bottom row makes the divisor z itself, so the
// view looks along positive z, with the near plane at -1 and the far one at 1.
TEST(Math, PerspectiveDepthMapping) {
    mat4 p = perspectiveMatrix(1.5f, 0.75f, 1, 4000);
    EXPECT_NEAR(p(0, 0), 1.0734f, 1e-4);
    EXPECT_NEAR(p(1, 1), 1.4312f, 1e-4);
    EXPECT_EQ(p(3, 2), 1);
    EXPECT_EQ(p(3, 3), 0);
    EXPECT_NEAR(depthAfterDivide(p, 1), -1, 1e-5);
    EXPECT_NEAR(depthAfterDivide(p, 4000), 1, 1e-5);
}
