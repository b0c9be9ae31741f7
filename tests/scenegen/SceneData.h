#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Model.h"

// A file of the data tree the build wrote.
inline std::string dataPath(const std::string &relative) { return std::string(SCENE_DATA_DIR) + "/" + relative; }

#ifdef SCENEGEN_PATH
// Runs scenegen with args; gives its exit status, and its stderr in errors.
inline int runScenegen(const std::string &args, std::string &errors) {
    std::string command = std::string(SCENEGEN_PATH) + " " + args + " 2>&1 >/dev/null";
    FILE *p = popen(command.c_str(), "r");
    char buffer[256];
    errors.clear();
    while (p && fgets(buffer, sizeof(buffer), p)) errors += buffer;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

inline vec3 cross(const vec3 &a, const vec3 &b) {
    return vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// One quad of a model as the lightmap pass sees it: the positions of the
// 1st, 2nd, 3rd and 6th index of its group of six, and where it came from.
struct SceneQuad {
    vec3 p0, p1, p2, p5;
    unsigned batch, group;

    vec3 edgeU() const { return p1 - p0; }
    vec3 edgeV() const { return p5 - p0; }
    // Front-face direction: clockwise on screen, with the demo's projection,
    // is anticlockwise about this vector.
    vec3 normal() const {
        vec3 n = cross(p1 - p0, p2 - p0);
        return (1.0f / length(n)) * n;
    }
};

inline vec3 vertexPosition(const ModelBatch &b, uint32_t index) {
    const float *f = reinterpret_cast<const float *>(b.vertices + size_t(index) * b.vertexSize);
    return vec3{f[0], f[1], f[2]};
}

inline std::vector<SceneQuad> sceneQuads(const Model &model) {
    std::vector<SceneQuad> quads;
    for (unsigned b = 0; b < model.batches.getCount(); b++) {
        const ModelBatch &batch = *model.batches[b];
        for (unsigned g = 0; g + 6 <= batch.nIndices; g += 6) {
            quads.push_back(SceneQuad{vertexPosition(batch, batch.getIndex(g)), vertexPosition(batch, batch.getIndex(g + 1)),
                                      vertexPosition(batch, batch.getIndex(g + 2)),
                                      vertexPosition(batch, batch.getIndex(g + 5)), b, g / 6});
        }
    }
    return quads;
}

// Distance along the unit direction dir from origin to the quad, or a
// negative value when the ray misses it.
inline float rayHit(const SceneQuad &q, const vec3 &origin, const vec3 &dir) {
    vec3 n = q.normal();
    float denom = dot(dir, n);
    if (denom == 0) return -1;
    float t = dot(q.p0 - origin, n) / denom;
    if (t <= 0) return -1;
    vec3 rel = (origin + t * dir) - q.p0;
    vec3 u = q.edgeU(), v = q.edgeV();
    float s = dot(rel, u) / dot(u, u), r = dot(rel, v) / dot(v, v);
    return s >= 0 && s <= 1 && r >= 0 && r <= 1 ? t : -1;
}

// The nearest quad the ray hits, or -1.
inline int firstHit(const std::vector<SceneQuad> &quads, const vec3 &origin, const vec3 &dir, float *distance) {
    int best = -1;
    float nearest = 1e30f;
    for (size_t i = 0; i < quads.size(); i++) {
        float t = rayHit(quads[i], origin, dir);
        if (t > 0 && t < nearest) {
            nearest = t;
            best = int(i);
        }
    }
    if (distance) *distance = nearest;
    return best;
}
