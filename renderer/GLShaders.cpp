/*
 * Builds shader programs and feeds them their uniforms through a cache kept with each program. The
 * uniform setters act on the program commitShader last put in use; with none in use they do
 * nothing. A setter finds its entry by name, compares the new value with the cached one and calls
 * GL only on a difference, except for arrays, which are sent each time. GL keeps uniform values in
 * the program, so the cached ones stay good while other programs are in use.
 */
#include "renderer/GLRenderer.h"

#include "foundation/ErrorLog.h"
#include "opengl/GLExtensions.h"
#include "renderer/ShaderFile.h"
#include "renderer/UniformCache.h"

// Includes the terminator, so a longer log is cut to 4095 characters.
static const int MAX_INFO_LOG = 4096;

// Logs an object's info log; an empty one adds nothing.
static void logInfo(GLhandleARB object) {
    char log[MAX_INFO_LOG];
    GLsizei length = 0;
    // Keeps the buffer a valid empty string if GL writes nothing into it.
    log[0] = '\0';
    glGetInfoLogARB(object, MAX_INFO_LOG, &length, log);
    log[MAX_INFO_LOG - 1] = '\0';
    addError(log);
}

// Compiles one stage from the prelude and source; logs its messages either way.
static bool compileStage(GLhandleARB shader, const char *source, const char *failure) {
    // GL joins the two strings in this order, so the source can use what the prelude defines. The
    // null lengths passed below mean that both end at their terminator.
    const GLcharARB *strings[2] = {SHADER_PRELUDE, source};
    glShaderSourceARB(shader, 2, strings, nullptr);
    glCompileShaderARB(shader);
    GLint compiled = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled) addError(failure);
    logInfo(shader);
    return compiled != 0;
}

bool GLRenderer::createShaderProgram(Shader &record, const char *vertexSource, const char *fragmentSource) {
    record.program = glCreateProgramObjectARB();

    record.vertexShader = glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    bool vertexCompiled = compileStage(record.vertexShader, vertexSource, "Vertex shader error:\n");
    if (vertexCompiled) glAttachObjectARB(record.program, record.vertexShader);

    record.fragmentShader = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    // Compiled even when the vertex stage failed, so one attempt logs the errors of both.
    bool fragmentCompiled = compileStage(record.fragmentShader, fragmentSource, "Fragment shader error:\n");
    if (fragmentCompiled) glAttachObjectARB(record.program, record.fragmentShader);

    if (vertexCompiled && fragmentCompiled) {
        glLinkProgramARB(record.program);
        GLint linked = 0;
        glGetObjectParameterivARB(record.program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        logInfo(record.program);
        if (linked) return true;
    }
    // Reached when a stage fails to compile or the link fails; the objects of all three handles
    // exist by now, so the ordinary release fits.
    releaseShaderProgram(record);
    return false;
}

void GLRenderer::releaseShaderProgram(Shader &record) {
    // GL only marks a shader for deletion while it is attached to a program; it goes once the
    // program does.
    glDeleteObjectARB(record.vertexShader);
    glDeleteObjectARB(record.fragmentShader);
    glDeleteObjectARB(record.program);
    delete record.uniforms;
    // Locations belong to one linked program, so the cache goes with it. Null makes findUniform
    // start a new one.
    record.uniforms = nullptr;
}

void GLRenderer::commitShader(int shader) {
    if (shader == currentShader) return;
    // Program 0 returns GL to the fixed-function pipeline.
    glUseProgramObjectARB(shader == -1 ? 0 : shaders[shader].program);
    currentShader = shader;
}

// A program keeps its samplers' units, so each is set only when the unit
// it is pointed at changes.
void GLRenderer::bindSamplers() {
    for (int i = 0; i < nSamplers; i++) {
        // Looked up in the program in use, so commitShader must come first. The sampler named
        // samplerNames[2] is pointed at unit 2; a name the program lacks is skipped.
        Uniform *sampler = findUniform(samplerNames[i]);
        if (!sampler || sampler->location < 0 || sampler->samplerUnit == i) continue;
        glUniform1iARB(sampler->location, i);
        sampler->samplerUnit = i;
    }
}

Uniform *GLRenderer::findUniform(const char *name) {
    if (currentShader == -1) return nullptr;
    Shader &shader = shaders[currentShader];
    if (!shader.uniforms) shader.uniforms = new UniformCache();
    Uniform *uniform = shader.uniforms->find(name);
    // A name the program lacks is cached too, with location -1, so GL is asked only once for each
    // name.
    if (!uniform) uniform = shader.uniforms->add(name, glGetUniformLocationARB(shader.program, name));
    return uniform;
}

Uniform *GLRenderer::changedUniform(const char *name, const float *values, int n) {
    Uniform *uniform = findUniform(name);
    // The tests run left to right, so changeValue sees only entries that exist in the program.
    if (!uniform || uniform->location < 0 || !UniformCache::changeValue(*uniform, values, n)) return nullptr;
    return uniform;
}

Uniform *GLRenderer::arrayUniform(const char *name) {
    Uniform *uniform = findUniform(name);
    if (!uniform || uniform->location < 0) return nullptr;
    // A non-null entry means a program is in use and its cache exists, so neither needs a check
    // here. The entry's location is still needed after this call.
    shaders[currentShader].uniforms->forgetValues();
    return uniform;
}

// The cache keeps floats; the ints a program takes (modes, counts) are small
// enough to be held exactly.
void GLRenderer::setUniform1i(const char *name, int value) {
    float held = float(value);
    Uniform *uniform = changedUniform(name, &held, 1);
    if (uniform) glUniform1iARB(uniform->location, value);
}

void GLRenderer::setUniform1f(const char *name, float value) {
    Uniform *uniform = changedUniform(name, &value, 1);
    if (uniform) glUniform1fARB(uniform->location, value);
}

void GLRenderer::setUniform2f(const char *name, const vec2 &value) {
    // Reads on from x, so the components must lie next to each other in memory; the 3f and 4f
    // forms rely on the same.
    Uniform *uniform = changedUniform(name, &value.x, 2);
    if (uniform) glUniform2fvARB(uniform->location, 1, &value.x);
}

void GLRenderer::setUniform3f(const char *name, const vec3 &value) {
    Uniform *uniform = changedUniform(name, &value.x, 3);
    if (uniform) glUniform3fvARB(uniform->location, 1, &value.x);
}

void GLRenderer::setUniform4f(const char *name, const vec4 &value) {
    Uniform *uniform = changedUniform(name, &value.x, 4);
    if (uniform) glUniform4fvARB(uniform->location, 1, &value.x);
}

// Matrices are stored row by row; GL transposes them on upload.
void GLRenderer::setUniformMatrix3(const char *name, const float *value) {
    Uniform *uniform = changedUniform(name, value, 9);
    if (uniform) glUniformMatrix3fvARB(uniform->location, 1, GL_TRUE, value);
}

void GLRenderer::setUniformMatrix4(const char *name, const mat4 &value) {
    // Row by row, the element in row 1, column 2 is float 1 * 4 + 2 = 6; without GL_TRUE below GL
    // would take it for row 2, column 1.
    Uniform *uniform = changedUniform(name, value.data(), 16);
    if (uniform) glUniformMatrix4fvARB(uniform->location, 1, GL_TRUE, value.data());
}

void GLRenderer::setUniformArray3f(const char *name, const vec3 *values, int count) {
    Uniform *uniform = arrayUniform(name);
    // The elements are read as one run of floats from the first x: a count of 4 reads 12 floats,
    // so vec3 must have no padding.
    if (uniform) glUniform3fvARB(uniform->location, count, &values->x);
}

void GLRenderer::setUniformArray4f(const char *name, const vec4 *values, int count) {
    Uniform *uniform = arrayUniform(name);
    if (uniform) glUniform4fvARB(uniform->location, count, &values->x);
}
