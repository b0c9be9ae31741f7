/*
 * Gives renderer tests their set-up, teardown and helpers for images, shader files, log searches
 * and drawing. Set-up creates the context before the renderer, and teardown releases the
 * renderer's GL objects while that context still exists. Files land in a scratch folder named
 * after the running test.
 */
#include "tests/renderer/RendererTest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

void RendererTest::SetUp() {
    GLTest::SetUp();
    clearErrors();
    renderer = new GLRenderer();

    const char *base = getenv("TEST_BINARY_DIR");
    scratch = base ? base : ".";
    scratch += "/renderer-scratch";
    // Parent first, as mkdir makes one level only; a folder left by an earlier run just makes the
    // call fail, which does no harm.
    mkdir(scratch.getString(), 0755);
    scratch += "/";
    scratch += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(scratch.getString(), 0755);
}

void RendererTest::TearDown() {
    if (renderer) {
        renderer->releaseResources();
        delete renderer;
        renderer = nullptr;
    }
    clearErrors();
    GLTest::TearDown();
}

Image *RendererTest::makeImage(int width, int height, FORMAT format, bool mipmapped, unsigned seed) {
    Image probe;
    // Loaded without pixels, only to ask how many bytes the whole chain takes.
    probe.loadFromMemory(nullptr, width, height, format, false, mipmapped);
    unsigned size = probe.getMipMappedSize(0, probe.getMipMapCount());
    probe.free();

    // Every level gets its own pattern; floats and half floats get finite values.
    unsigned char *pixels = static_cast<unsigned char *>(malloc(size));
    if (format >= FORMAT_I32F && format <= FORMAT_RGBA32F) {
        float *values = reinterpret_cast<float *>(pixels);
        // Values run from -20 to 104.875 in steps of 1/8, which floats hold exactly.
        for (unsigned i = 0; i < size / 4; i++) values[i] = float((seed + i) % 1000) / 8.0f - 20.0f;
    } else if (format >= FORMAT_I16F && format <= FORMAT_RGBA16F) {
        unsigned short *values = reinterpret_cast<unsigned short *>(pixels);
        // 0x3C00 is 1.0 as a half float; adding at most 1023 changes the mantissa alone, so values
        // stay below 2.
        for (unsigned i = 0; i < size / 2; i++) values[i] = (unsigned short)(0x3C00 + (seed * 13 + i * 5) % 1024);
    } else {
        for (unsigned i = 0; i < size; i++) pixels[i] = (unsigned char)(seed * 31u + i * 7u + (i >> 3));
    }
    Image *image = new Image();
    image->loadFromMemory(pixels, width, height, format, true, mipmapped);
    return image;
}

String RendererTest::writeFile(const char *name, const char *text, size_t size) {
    String path(scratch);
    path += "/";
    path += name;
    FILE *file = fopen(path.getString(), "wb");
    if (file) {
        // The default size means text ends at its NUL; an explicit one allows NUL bytes inside.
        fwrite(text, 1, size == size_t(-1) ? strlen(text) : size, file);
        fclose(file);
    }
    return path;
}

bool RendererTest::errorLogContains(const char *text) {
    for (unsigned i = 0; i < errorLog.getCount(); i++) {
        if (strstr(errorLog.getLine(i), text)) return true;
    }
    return false;
}

void RendererTest::drawQuad() {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
}
