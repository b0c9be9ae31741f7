// The corridor drawn the way the demo draws it (its projection and view,
// clockwise front faces, back faces culled) covers the whole picture from
// wherever a viewer stands and looks.

#include "tests/support/GLTestContext.h"

#include <cmath>
#include <vector>

#include "foundation/Matrix.h"
#include "tests/scenegen/SceneData.h"

namespace {

const int WIDTH = 128, HEIGHT = 96;

class CorridorView : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.open(WIDTH, HEIGHT)) << context.error();
        ASSERT_TRUE(model.loadFromFile(dataPath("Models/Corridor/Map.tmdl").c_str()));
    }

    // Pixels the corridor leaves uncovered when seen from position with the
    // camera angles wx and wy.
    int uncoveredPixels(const vec3 &position, float wx, float wy) {
        glViewport(0, 0, WIDTH, HEIGHT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(transpose(perspectiveMatrix(1.5f, float(HEIGHT) / WIDTH, 1, 4000)).data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(transpose(rotateXY(-wx, -wy) * translate(-position)).data());
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        for (unsigned b = 0; b < model.batches.getCount(); b++) {
            const ModelBatch &batch = *model.batches[b];
            for (unsigned i = 0; i < batch.nIndices; i++) {
                vec3 p = vertexPosition(batch, batch.getIndex(i));
                glVertex3f(p.x, p.y, p.z);
            }
        }
        glEnd();
        std::vector<unsigned char> pixels(WIDTH * HEIGHT * 4);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int uncovered = 0;
        for (int i = 0; i < WIDTH * HEIGHT; i++) uncovered += pixels[i * 4] == 0;
        return uncovered;
    }

    GLTestContext context;
    Model model;
};

TEST_F(CorridorView, CoversThePictureFromEveryViewpoint) {
    const float halfPi = 1.5707964f;
    struct View {
        vec3 position;
        float wx, wy;
    } views[] = {
        {{-500, -64, 0}, 0, -halfPi},        // the start, down the corridor
        {{-500, -64, 0}, 0, halfPi},         // the start, towards the start wall
        {{-256, -64, 0}, -1.2f, -halfPi},    // up into the first shaft
        {{0, -64, 0}, 0, 0},                 // across the first hall
        {{0, -64, 0}, 0, 3.1415927f},        // the other way
        {{544, -64, 0}, 0, -halfPi},         // out of the passage into the second hall
        {{832, -64, 0}, 0.8f, 2.0f},         // down at the second hall's floor
    };
    for (const View &v : views) {
        SCOPED_TRACE(testing::Message() << v.position.x << ", " << v.position.y << ", " << v.position.z << " angles "
                                        << v.wx << ", " << v.wy);
        EXPECT_EQ(uncoveredPixels(v.position, v.wx, v.wy), 0);
    }
}

} // namespace
