/*
 * Checks which GL calls the renderer sends, by tracing a separate probe program and comparing the
 * text of its calls scene by scene. The trace is taken once per test process and kept in static
 * maps that the tests read by scene name. Most expectations rest on the GL state left by the scene
 * before, so they depend on the order in which the probe plays its scenes. The frame tests compare
 * whole repeated frames instead of listing calls.
 */
#include "opengl/GLExtensions.h"
#include "tests/renderer/StateTracker.h"
#include "tests/renderer/TracedScenes.h"
#include "tests/support/GLTestContext.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The probe's scenes, traced once for all tests.
class CallCountTest : public GLTest {
protected:
    static void SetUpTestSuite() {
        // ctest runs every case in a process of its own, perhaps at once.
        std::string folder = std::string(getenv("TEST_BINARY_DIR") ? getenv("TEST_BINARY_DIR") : ".") + "/renderer-trace";
        // The result is ignored because another test process may already have made this folder.
        // mkdir makes one level at a time, hence the second call for the process's own folder.
        mkdir(folder.c_str(), 0755);
        folder += "/" + std::to_string(getpid());
        mkdir(folder.c_str(), 0755);
        std::vector<TracedScene> list;
        // The "3" is the number of frames the probe plays. A failure is only recorded here; SetUp
        // reports it for each test.
        traced = traceProbe(CALL_PROBE, "3", folder.c_str(), list, traceError);
        // Only a successful run is tidied away; after a failure the folder stays for a look at
        // what the probe left.
        if (traced) {
            remove((folder + "/probe.trace").c_str());
            remove((folder + "/probe.log").c_str());
            rmdir(folder.c_str());
        }
        for (const TracedScene &s : list) {
            // The first scene of a name goes into scenes, later ones into repeated in the order
            // played. With three frames, scenes["frame"] is the first, and repeated["frame"] holds
            // the second and third.
            if (scenes.count(s.name)) {
                repeated[s.name].push_back(s.calls);
            } else {
                scenes[s.name] = s.calls;
            }
        }
    }

    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(traced) << traceError;
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        nUnits = units > 16 ? 16 : units;
        // Some scenes put a texture on unit 1, so their expected calls need at least two units.
        ASSERT_GT(nUnits, 1);
    }

    // Each expected entry is the start of the call's text, in order.
    static void expectCalls(const char *scene, const std::vector<std::string> &expected) {
        SCOPED_TRACE(scene);
        // Without this check, operator[] below would make an empty entry for a missing scene, and
        // it would pass wherever no calls are expected.
        ASSERT_TRUE(scenes.count(scene));
        const std::vector<std::string> &calls = scenes[scene];
        std::string all;
        for (const std::string &c : calls) all += "\n  " + c;
        // Must stop on a mismatch: the loop below uses one index for both lists.
        ASSERT_EQ(expected.size(), calls.size()) << "calls:" << all;
        for (size_t i = 0; i < calls.size(); i++) {
            // Compares only as many characters as the expected entry has, so an entry ending in
            // "GL_TEXTURE_2D, " accepts whichever texture name GL handed out.
            EXPECT_EQ(0u, calls[i].compare(0, expected[i].size(), expected[i])) << calls[i] << " is not " << expected[i];
        }
    }

    // Static, because googletest makes a new fixture object for each test while the trace is
    // shared.
    static bool traced;
    static std::string traceError;
    static std::map<std::string, std::vector<std::string>> scenes;
    static std::map<std::string, std::vector<std::vector<std::string>>> repeated;
    int nUnits = 1;
};

bool CallCountTest::traced = false;
std::string CallCountTest::traceError;
std::map<std::string, std::vector<std::string>> CallCountTest::scenes;
std::map<std::string, std::vector<std::vector<std::string>>> CallCountTest::repeated;

TEST_F(CallCountTest, SecondApplyOfTheSameSelectionSendsNothing) {
    expectCalls("second-apply-fixed", {});
    // The samplers already point at their units.
    expectCalls("second-apply-named", {});
}

TEST_F(CallCountTest, OnlyUnitsThatChangeAreMadeActive) {
    // The apply before left unit 1 active.
    expectCalls("change-unit-0",
                {"glActiveTextureARB(texture = GL_TEXTURE0)", "glBindTexture(target = GL_TEXTURE_2D, "});
    // Unit 0 is still active from the scene before, so the bind needs no switch of unit.
    expectCalls("change-unit-0-again", {"glBindTexture(target = GL_TEXTURE_2D, "});
}

TEST_F(CallCountTest, UniformsAreLookedUpOnceAndSentOnlyWhenTheyChange) {
    expectCalls("uniform-first", {"glGetUniformLocationARB(", "glUniform2fvARB("});
    expectCalls("uniform-same", {});
    expectCalls("uniform-changed", {"glUniform2fvARB("});
}

TEST_F(CallCountTest, StateCommitsSendOnlyWhatChanged) {
    const std::string blendOn[] = {"glEnable(cap = GL_BLEND)",
                                   "glBlendFunc(sfactor = GL_SRC_ALPHA, dfactor = GL_ONE_MINUS_SRC_ALPHA)"};
    expectCalls("blend-on", {blendOn[0], blendOn[1]});
    expectCalls("blend-same", {});
    expectCalls("blend-off", {"glDisable(cap = GL_BLEND)"});
    // The factors and the depth function stay in GL while switched off.
    expectCalls("blend-on-again", {blendOn[0]});

    expectCalls("depth-off", {"glDisable(cap = GL_DEPTH_TEST)"});
    expectCalls("depth-on", {"glEnable(cap = GL_DEPTH_TEST)"});

    // The scene before has full masks, and colour alone differs from that only in depth writes.
    // From full masks again, depth with red differs only in the colour mask.
    expectCalls("mask-color", {"glDepthMask(flag = GL_FALSE)"});
    expectCalls("mask-all", {"glDepthMask(flag = GL_TRUE)"});
    expectCalls("mask-depth-red", {"glColorMask(red = GL_TRUE, green = GL_FALSE, blue = GL_FALSE, alpha = GL_FALSE)"});

    expectCalls("texture-2d-to-2d", {"glBindTexture(target = GL_TEXTURE_2D, "});
    // Taking the texture away only disables the target; no bind of texture 0 is expected.
    expectCalls("texture-none", {"glDisable(cap = GL_TEXTURE_2D)"});
}

TEST_F(CallCountTest, TextureEnvironmentSetsOnlyTheHalvesThatChanged) {
    expectCalls("env-modulate",
                {"glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_TEXTURE_ENV_MODE, param = GL_MODULATE)"});
    // The alpha half stays as it was: nothing of it is sent.
    expectCalls("env-dot3", {
                                "glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_TEXTURE_ENV_MODE, param = GL_COMBINE)",
                                "glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_COMBINE_RGB, param = GL_DOT3_RGBA)",
                                "glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_SRC0_RGB, param = GL_PREVIOUS)",
                                "glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_OPERAND0_RGB, param = GL_SRC_COLOR)",
                                "glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_SRC1_RGB, param = GL_TEXTURE)",
                                "glTexEnvi(target = GL_TEXTURE_ENV, pname = GL_OPERAND1_RGB, param = GL_SRC_COLOR)",
                            });
}

TEST_F(CallCountTest, FramesAfterTheFirstSendTheSameCalls) {
    ASSERT_EQ(2u, repeated["frame"].size());
    EXPECT_EQ(repeated["frame"][0], repeated["frame"][1]);
}

TEST_F(CallCountTest, AFrameAfterTheFirstSendsOnlyCallsThatChangeState) {
    ASSERT_EQ(2u, repeated["frame"].size());
    StateTracker tracker;
    // The earlier frame is run first to give the tracker the state in which the later one starts;
    // otherwise calls that merely repeat a value could not be told from needed ones.
    tracker.run(repeated["frame"][0], false);
    tracker.run(repeated["frame"][1], true);
    for (const auto &entry : tracker.counts) {
        EXPECT_EQ(entry.second.needed, entry.second.sent) << entry.first;
    }
}

} // namespace
