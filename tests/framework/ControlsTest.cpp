#include "tests/framework/FrameworkFixture.h"

#include <cfloat>
#include <cmath>
#include <cstring>

using ControlsTest = FrameworkTest;

// With the identity view matrix the side, up and viewing axes are x, y and z;
// half a second at 1024 units per second is 512 units.
TEST_F(ControlsTest, HeldKeysMoveAtSpeedAlongTheViewAxes)
{
    const float d = 512;
    const float diagonal = d / sqrtf(2);
    struct Case {
        const char *what;
        std::vector<int> held;
        vec3 expected;
    } cases[] = {
        {"nothing held", {}, {0, 0, 0}},
        {"forward", {keyForward}, {0, 0, d}},
        {"forward and left, not faster", {keyForward, keyLeft}, {-diagonal, 0, diagonal}},
        {"forward and backward cancel", {keyForward, keyBackward}, {0, 0, 0}},
        {"up is Ctrl, down is Shift", {keyUp}, {0, d, 0}},
        {"right and down", {keyRight, keyDown}, {diagonal, -diagonal, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        memset(app->keys, 0, sizeof(app->keys));
        for (int key : c.held) app->keys[key] = true;
        app->position = vec3{0, 0, 0};
        testApp->cameraPositionCalls = 0;
        frameTime = 0.5f;
        app->controls();
        EXPECT_EQ(testApp->cameraPositionCalls, 1);
        EXPECT_NEAR(app->position.x, c.expected.x, 1e-3);
        EXPECT_NEAR(app->position.y, c.expected.y, 1e-3);
        EXPECT_NEAR(app->position.z, c.expected.z, 1e-3);
    }
}

TEST_F(ControlsTest, MovementFollowsTheRowsOfTheViewMatrix)
{
    // A view turned a quarter about y: its viewing row is -x.
    app->modelview = mat4(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
    app->keys[keyForward] = true;
    frameTime = 0.25f;
    app->controls();
    EXPECT_NEAR(app->position.x, -256, 1e-3);
    EXPECT_NEAR(app->position.z, 0, 1e-3);
}

TEST_F(ControlsTest, HeldResetKeyKeepsTheResetPoseAndMovementStartsThere)
{
    app->position = vec3{100, 100, 100};
    app->wx = app->wy = app->wz = 1;
    app->keys[keyResetCamera] = true;
    frameTime = 0.5f;
    app->controls();
    EXPECT_EQ(app->position.z, 0);
    EXPECT_EQ(app->wx, 0);
    EXPECT_EQ(app->wz, 0);

    app->keys[keyForward] = true;
    for (int frame = 0; frame < 3; frame++) {
        app->controls();
        EXPECT_NEAR(app->position.z, 512, 1e-3);
    }
}

TEST_F(ControlsTest, KeysPressedUnderTheMenuDoNotMoveButHeldKeysKeepMoving)
{
    platform::Window *w = openWindow();
    frameTime = 0.5f;
    menuVisible = true;
    app->onKeyDown(keyForward);
    app->controls();
    EXPECT_EQ(app->position.z, 0);

    menuVisible = false;
    app->onKeyDown(keyForward);
    menuVisible = true;
    app->controls();
    EXPECT_NEAR(app->position.z, 512, 1e-3);
    (void)w;
}

// At a speed near the largest float a step leaves the float range: the
// camera stops at its edge on each axis it would leave, moves on the others,
// comes back from the edge, and the console says so once per arrival.
TEST_F(ControlsTest, StepBeyondTheFloatRangeStopsAtItsEdgeAndSaysSo)
{
    const float edge = FLT_MAX;
    struct Case {
        const char *what;
        std::vector<int> held;
        vec3 from;
        vec3 expected;
    } cases[] = {
        {"forward", {keyForward}, {0, 0, 0}, {0, 0, edge}},
        {"backward and down", {keyBackward, keyDown}, {1, 2, 3}, {1, -edge, -edge}},
        {"forward from the edge", {keyForward}, {5, 6, edge}, {5, 6, edge}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        memset(app->keys, 0, sizeof(app->keys));
        for (int key : c.held) app->keys[key] = true;
        clearHistory(app->consoleHistory);
        app->position = c.from;
        app->speed = 3.4e38f;
        frameTime = 2;
        for (int frame = 0; frame < 3; frame++) app->controls();
        EXPECT_EQ(app->position.x, c.expected.x);
        EXPECT_EQ(app->position.y, c.expected.y);
        EXPECT_EQ(app->position.z, c.expected.z);
        unsigned said = c.from.z == edge ? 0 : 1;
        ASSERT_EQ(app->consoleHistory.count, said);
        if (said) {
            EXPECT_STREQ(app->consoleHistory.last->text.getString(), "The camera stops at the edge of the float range");
        }
    }
    // Backward from the edge is an ordinary step again.
    memset(app->keys, 0, sizeof(app->keys));
    app->keys[keyBackward] = true;
    app->speed = 1e38f;
    frameTime = 1;
    app->controls();
    EXPECT_EQ(app->position.z, edge - 1e38f);
}
