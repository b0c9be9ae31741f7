/*
 * Lets the user-interface tests run without a window or graphics device, by replacing the renderer
 * and the application's drawing with versions that record what they were asked to do. The fixture
 * prepares the platform, a private folder and an application; a test then sets the global flags,
 * sends keys or draws, and reads the recorded calls. Records pile up over frames until a test
 * clears them. Tests that draw the overlay first give the application a renderer and a font index
 * of zero or more.
 */
#pragma once

#include "framework/Application.h"
#include "framework/MenuSystem.h"
#include "image/Image.h"
#include "platform/Platform.h"
#include "renderer/Renderer.h"
#include "text/BitmapFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// A renderer without a device that remembers the state apply committed.
class TestRenderer : public Renderer {
public:
    // Sets up the base class's record of current state, against which later changes are compared.
    TestRenderer() { initStateCache(); }

    // -2 stands for never committed, since -1 is a value that can be committed: the overlay passes
    // it as the depth function to turn the depth test off.
    int blendCommits = 0, lastSrcBlend = -2, lastDepthFunc = -2, lastMask = -2, lastTexture = -2;

    bool createRenderTexture(Texture &) override { return false; }
    // Textures can be created without a device, while render textures and shader programs are
    // refused.
    bool createTextureObject(Texture &) override { return true; }
    void releaseTextureObject(Texture &) override {}
    void unbindAllTextures() override {}
    bool createShaderProgram(Shader &, const char *, const char *) override { return false; }
    void releaseShaderProgram(Shader &) override {}
    void setDefaultState() override {}
    void commitRenderTarget(int) override {}
    void restoreMainTarget() override {}
    void bindSamplers() override {}
    void commitTextureUnit(int) override {}
    void setTextureLodBias(int, float) override {}
    void commitTexture(int texture) override { lastTexture = texture; }
    void commitTextureEnv(int, int) override {}
    void commitShader(int) override {}
    void setUniform1i(const char *, int) override {}
    void setUniform1f(const char *, float) override {}
    void setUniform2f(const char *, const vec2 &) override {}
    void setUniform3f(const char *, const vec3 &) override {}
    void setUniform4f(const char *, const vec4 &) override {}
    void setUniformMatrix3(const char *, const float *) override {}
    void setUniformMatrix4(const char *, const mat4 &) override {}
    void setUniformArray3f(const char *, const vec3 *, int) override {}
    void setUniformArray4f(const char *, const vec4 *, int) override {}
    void commitBlending(int src, int, int) override {
        blendCommits++;
        lastSrcBlend = src;
    }
    void commitDepthFunc(int depthFunc) override { lastDepthFunc = depthFunc; }
    void commitMask(int mask) override { lastMask = mask; }
    void setSwapInterval(unsigned char) override {}
    void applyAnisotropy(int) override {}
};

// One drawText call.
struct DrawnText {
    // A copy, since the caller's text need not outlive the call.
    std::string text;
    // Positions and sizes are fractions of the window, so 1 is its full width or height.
    float x, y, charWidth, charHeight, r, g, b;
};

// An application without graphics: text drawing is recorded, snapshots are
// a 2 by 2 picture, everything else does nothing.
class TestApp : public Application {
public:
    TestApp() {
        // Every printable character is one character wide, '_' too.
        for (int c = 32; c < 127; c++) font.glyphs[c].advance = 1.0f;
    }
    // A test that assigns a renderer made with new gives it up to the application and must not
    // delete it.
    ~TestApp() override { delete renderer; }

    bool initAPI() override { return true; }
    bool exitAPI() override { return true; }
    void beginFrame() override {}
    bool drawFrame() override { return true; }
    void endFrame() override {}
    void onSize(int, int) override {}
    void drawText(const char *str, float x, float y, float cw, float ch, float r, float g, float b) override {
        drawn.push_back(DrawnText{str, x, y, cw, ch, r, g, b});
    }
    void drawLines(const float *xy, unsigned pointCount, float, float, float) override {
        // Each point is an x and a y, so the call covers 2 * pointCount floats. They are copied,
        // one entry per call.
        lines.push_back(std::vector<float>(xy, xy + 2 * pointCount));
    }
    bool snapshot(Image &image) override {
        // Counts failed attempts too, so a test can tell a snapshot that failed from one that was
        // not tried.
        snapshots++;
        if (!snapshotWorks) return false;
        unsigned char *pixels = static_cast<unsigned char *>(malloc(2 * 2 * 4));
        // Four pixels of four bytes get the values 0, 16, 32 up to 240, so all sixteen bytes
        // differ.
        for (int i = 0; i < 16; i++) pixels[i] = static_cast<unsigned char>(i * 16);
        image.loadFromMemory(pixels, 2, 2, FORMAT_RGBA8, true, false);
        return true;
    }

    // Types a line into the console and enters it; gives the newest history line.
    std::string enter(const char *line) {
        // The cast keeps characters above 127 positive where char is signed.
        for (const char *p = line; *p; p++) onChar(static_cast<unsigned char>(*p));
        onConsoleKey(13);
        // This is the newest line after Enter was handled, so it can be the command's answer
        // instead of the typed text; with no history it is empty.
        return consoleHistory.last ? consoleHistory.last->text.getString() : "";
    }

    std::vector<std::string> history() const {
        std::vector<std::string> lines;
        // Follows the list from the oldest line to the newest.
        for (const ConsoleHistoryNode *n = consoleHistory.first; n; n = n->next) lines.push_back(n->text.getString());
        return lines;
    }

    std::vector<DrawnText> drawn;
    std::vector<std::vector<float>> lines;  // the points of each drawLines call
    int snapshots = 0;
    bool snapshotWorks = true;
};

// Each test gets the headless platform, a fresh application and its own
// empty working folder (demo files and the log land there).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::initHeadless());
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ui-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Taken before the change of folder, as TearDown needs it to get back.
        ASSERT_EQ(getcwd(previousDir, sizeof(previousDir)), previousDir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        // Environment variables belong to the process. HOME is set and both XDG variables are
        // removed before the application is made, so paths based on them lead into this test's
        // folder.
        setenv("HOME", dir.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
        a = new TestApp;
        // These globals keep their values from the test before, so each test starts with the
        // console open and the menu closed.
        menuVisible = waitingForKey = false;
        consoleVisible = true;
    }
    void TearDown() override {
        // The application goes first, while its folder still exists and the platform is running.
        // The process then leaves the folder before it is removed.
        delete a;
        ASSERT_EQ(chdir(previousDir), 0);
        std::string command = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(command.c_str()), 0);
        platform::quit();
    }

    TestApp *a = nullptr;
    std::string dir;
    char previousDir[4096];
};
