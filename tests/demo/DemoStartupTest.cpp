// The demo's start-up failures: what is reported, and what is not tried after.

#include "tests/demo/DemoRun.h"

#include "foundation/ErrorLog.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "scene/GLModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A copy of the data tree made of links to the built one, in a folder of
// its own, so that single files can be taken away.
class DataCopy {
public:
    DataCopy() {
        char pattern[] = "/tmp/demo-data-XXXXXX";
        root = mkdtemp(pattern);
        const fs::path data = dataFolder();
        for (const char *folder : {"AlphaDemo", "Textures", "Textures/Fonts", "Models", "Models/Corridor"}) {
            fs::create_directories(root / folder);
            for (const fs::directory_entry &entry : fs::directory_iterator(data / folder))
                if (entry.is_regular_file()) fs::create_symlink(entry.path(), root / folder / entry.path().filename());
        }
    }
    ~DataCopy() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A path relative to the demo's working directory, as the demo names it.
    void remove(const std::string &name) { fs::remove(root / "AlphaDemo" / name); }
    // Puts bytes in place of the file (not through the link into the build's data).
    void replace(const std::string &name, const std::string &bytes) {
        remove(name);
        std::ofstream(root / "AlphaDemo" / name, std::ios::binary) << bytes;
    }
    std::string workingFolder() const { return (root / "AlphaDemo").string(); }
    fs::path root;
};

std::vector<std::string> errorLines() {
    std::vector<std::string> lines;
    for (unsigned i = 0; i < errorLog.getCount(); i++) lines.push_back(errorLog.getLine(i));
    return lines;
}

// Each file load reads, in order; a missing one stops load with its own
// message, and the files after it are not tried.
TEST(DemoStartup, MissingFileStopsLoadThere) {
    struct Case {
        const char *missing;
        int loadedTextures;  // how many of the eight textures got an id first
    };
    const Case cases[] = {
        {"alphaTweak.shd", 0},
        {"../Textures/floor6.dds", 1},
        {"LightMap.dds", 3},
        {"../Textures/grate.dds", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.missing);
        DataCopy data;
        data.remove(c.missing);
        DemoRun run;
        ASSERT_TRUE(run.start(data.workingFolder()));
        EXPECT_FALSE(run.loaded);
        EXPECT_EQ(errorLines(), std::vector<std::string>{"Couldn't load \"" + std::string(c.missing) + "\""});

        const DemoApp &demo = *run.demo;
        const int ids[] = {demo.baseTextures[0], demo.baseTextures[1], demo.baseTextures[2], demo.lightMap,
                           demo.fenceTexture, demo.grate1Texture, demo.grate4bTexture, demo.grateTexture};
        for (int i = 0; i < 8; i++) EXPECT_EQ(ids[i] >= 0, i < c.loadedTextures) << "texture " << i;
        EXPECT_EQ(demo.mipLevelTexture, -1);
    }
}

// Without the model the corridor is empty, and without the font there is no
// overlay; neither stops the demo.
TEST(DemoStartup, MissingModelOrFontStillStarts) {
    DataCopy data;
    data.remove("../Models/Corridor/Map.tmdl");
    data.remove("../Textures/Fonts/Future.font");
    DemoRun run;
    ASSERT_TRUE(run.start(data.workingFolder()));
    EXPECT_TRUE(run.loaded) << joinErrors();
    EXPECT_EQ(run.demo->model->batches.getCount(), 0u);
    EXPECT_EQ(run.demo->fontTexture, -1);
    Image image;
    run.frame(image);
}

std::vector<std::string> consoleLines(const DemoApp &demo) {
    std::vector<std::string> lines;
    for (const ConsoleHistoryNode *n = demo.consoleHistory.first; n; n = n->next) lines.push_back(n->text.getString());
    return lines;
}

// A missing or broken model or font leaves the demo running, and one line on
// stderr and in the console names the file and the reason.
TEST(DemoStartup, MissingOrBrokenModelAndFontAreNamedAndTheDemoRuns) {
    const std::string model = "../Models/Corridor/Map.tmdl", font = "../Textures/Fonts/Future.font",
                      fontTexture = "../Textures/Fonts/Future.dds";
    // A header that promises three batches, and one byte of the first.
    const std::string truncated("\x01\x00\x00\x00\x03\x00\x00\x00\x07", 9);
    struct Case {
        std::string file;
        bool missing;
        std::string contents;
        const char *said;
    };
    const Case cases[] = {
        {model, true, "", " (No such file or directory): the corridor is not drawn"},
        {model, false, "", " (not a model file): the corridor is not drawn"},
        {model, false, truncated, " (not a model file): the corridor is not drawn"},
        {font, true, "", " (No such file or directory): no text is drawn"},
        {font, false, "abcd", " (not a font file): no text is drawn"},
        {fontTexture, false, "DDS random", " (not a texture the program reads): no text is drawn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file + (c.missing ? " missing" : " damaged"));
        clearErrors();
        DataCopy data;
        if (c.missing) data.remove(c.file);
        else data.replace(c.file, c.contents);
        DemoRun run;
        testing::internal::CaptureStderr();
        const bool started = run.start(data.workingFolder());
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started);
        EXPECT_TRUE(run.loaded) << joinErrors();
        const std::string line = "Couldn't load \"" + c.file + "\"" + c.said;
        EXPECT_EQ(err, line + "\n");
        EXPECT_EQ(consoleLines(*run.demo), std::vector<std::string>{line});
        Image image;
        run.frame(image);
        EXPECT_GT(image.getWidth(), 0);
    }
}

// A shader that does not compile stops load with the compiler's lines and
// the file's name.
TEST(DemoStartup, ShaderCompileErrorNamesTheFile) {
    clearErrors();
    DataCopy data;
    data.replace("alphaTweak.shd", "[Vertex shader]\nvoid main() { gl_Position = ftransform(); }\n"
                                   "[Fragment shader]\nvoid main() { gl_FragColor = undefinedColour; }\n");
    DemoRun run;
    ASSERT_TRUE(run.start(data.workingFolder()));
    EXPECT_FALSE(run.loaded);
    const std::vector<std::string> lines = errorLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "The shaders of \"alphaTweak.shd\" did not compile or link"),
              lines.end())
        << joinErrors();
}

// A model that is there but cannot be read says so and leaves the corridor
// empty; a FIFO as the font file is not waited on. Neither stops the demo.
TEST(DemoStartup, UnreadableModelIsLoggedAndAFifoFontIsNotWaitedOn) {
    DataCopy data;
    data.remove("../Models/Corridor/Map.tmdl");
    data.remove("../Textures/Fonts/Future.font");
    fs::create_directory(data.root / "Models/Corridor/Map.tmdl");
    ASSERT_EQ(mkfifo((data.root / "Textures/Fonts/Future.font").c_str(), 0600), 0);
    DemoRun run;
    ASSERT_TRUE(run.start(data.workingFolder()));
    EXPECT_TRUE(run.loaded) << joinErrors();
    EXPECT_EQ(errorLines(), std::vector<std::string>{"Couldn't load \"../Models/Corridor/Map.tmdl\""});
    EXPECT_EQ(run.demo->model->batches.getCount(), 0u);
    EXPECT_EQ(run.demo->fontTexture, -1);
}

// The multisample check comes first, so a driver lacking both reports only it.
TEST(DemoStartup, MultisampleMessageComesBeforeTheGlslOne) {
    struct Case {
        bool multisample, shaderObjects;
        const char *message;
    };
    const Case cases[] = {
        {false, false, "No multisample support (GL_ARB_multisample)"},
        {true, false,
         "No GLSL support (GL_ARB_shader_objects, GL_ARB_vertex_shader, GL_ARB_fragment_shader, "
         "GL_ARB_shading_language_100)"},
    };
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder()));
    ASSERT_TRUE(run.loaded) << joinErrors();
    const bool hadMultisample = GL_ARB_multisample, hadShaderObjects = GL_ARB_shader_objects;
    for (const Case &c : cases) {
        clearErrors();
        GL_ARB_multisample = c.multisample;
        GL_ARB_shader_objects = c.shaderObjects;
        EXPECT_FALSE(run.demo->load());
        EXPECT_EQ(errorLines(), std::vector<std::string>{c.message});
    }
    GL_ARB_multisample = hadMultisample;
    GL_ARB_shader_objects = hadShaderObjects;
}

// A corridor whose quads do not fit the 256 by 256 lightmap ends start-up
// with a message box, before any window is made.
TEST(DemoStartup, LightmapTooSmallStopsInit) {
    DataCopy data;
    data.remove("../Models/Corridor/Map.tmdl");
    {
        // One quad 5000 units on a side wants far more than 256 texels.
        Model model;
        ModelBatch *batch = model.newBatch();
        const float vertices[4][5] = {{0, 0, 0, 0, 0}, {5000, 0, 0, 1, 0}, {5000, 5000, 0, 1, 1}, {0, 5000, 0, 0, 1}};
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        batch->nVertices = 4;
        batch->vertexSize = 20;
        batch->vertices = static_cast<unsigned char *>(malloc(sizeof(vertices)));
        memcpy(batch->vertices, vertices, sizeof(vertices));
        batch->nIndices = 6;
        batch->indexSize = 2;
        batch->indices = static_cast<unsigned char *>(malloc(sizeof(indices)));
        memcpy(batch->indices, indices, sizeof(indices));
        batch->attributes.add(VertexAttribute{ATT_VERTEX, ATT_FLOAT, 3, 0, 0});
        batch->attributes.add(VertexAttribute{ATT_TEXCOORD, ATT_FLOAT, 2, 12, 0});
        batch->primitiveType = PRIM_TRIANGLES;
        model.batches.add(batch);
        ASSERT_TRUE(model.saveToFile((data.root / "Models/Corridor/Map.tmdl").c_str()));
    }

    static std::vector<std::string> boxes;
    boxes.clear();
    platform::setMessageBoxHook([](const char *caption, const char *text) {
        boxes.push_back(std::string(caption) + ": " + text);
    });
    DemoRun run;
    EXPECT_FALSE(run.start(data.workingFolder()));
    EXPECT_FALSE(run.initialised);
    platform::setMessageBoxHook(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Lightmap too small"});
}

}  // namespace
