#include "tools/scenegen/LightmapBaker.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Points on a small sphere around each light, so shadow edges come out soft.
const vec3 LIGHT_SAMPLES[] = {
    {0, 0, 0},       {14, 6, 0},   {-14, -6, 0}, {0, 6, 14}, {0, -6, -14},
    {10, -10, 10},   {-10, 10, -10}, {10, 10, -10}, {-10, -10, 10},
};
const int LIGHT_SAMPLE_COUNT = sizeof(LIGHT_SAMPLES) / sizeof(LIGHT_SAMPLES[0]);

// How far a sample point is lifted off its surface and kept from its edges,
// in world units, so its own and neighbouring quads do not shadow it.
const float SURFACE_OFFSET = 0.5f;

struct Occluder {
    vec3 corner, edgeU, edgeV, normal;
    float invU2, invV2; // 1 / |edge|^2
};

// True when the segment from `from` to `to` crosses the quad.
bool blocks(const Occluder &o, const vec3 &from, const vec3 &to) {
    vec3 d = to - from;
    float denom = dot(d, o.normal);
    if (denom == 0) return false;
    float t = dot(o.corner - from, o.normal) / denom;
    if (t <= 1e-4f || t >= 1.0f - 1e-4f) return false;
    vec3 rel = (from + t * d) - o.corner;
    float s = dot(rel, o.edgeU) * o.invU2;
    float q = dot(rel, o.edgeV) * o.invV2;
    return s >= 0 && s <= 1 && q >= 0 && q <= 1;
}

bool visible(const Array<Occluder> &occluders, const vec3 &from, const vec3 &to) {
    for (unsigned i = 0; i < occluders.getCount(); i++)
        if (blocks(occluders[i], from, to)) return false;
    return true;
}

// Light of one point light at distance d: a soft inverse-square core that
// fades smoothly to zero at the light's radius.
float falloff(float d, float radius) {
    float x = d / radius;
    if (x >= 1) return 0;
    float window = (1 - x * x) * (1 - x * x);
    float core = 1.0f / (1.0f + 8.0f * x * x);
    return window * core;
}

vec3 lightAt(const Corridor &corridor, const Array<Occluder> &occluders, const vec3 &p, const vec3 &n) {
    vec3 sum = corridor.ambient;
    for (unsigned l = 0; l < corridor.lights.getCount(); l++) {
        const CorridorLight &light = corridor.lights[l];
        vec3 toLight = light.position - p;
        float d = sqrtf(dot(toLight, toLight));
        float facing = dot(toLight, n) / d;
        float f = falloff(d, light.radius);
        if (facing <= 0 || f <= 0) continue;
        int lit = 0;
        for (int s = 0; s < LIGHT_SAMPLE_COUNT; s++)
            if (visible(occluders, p, light.position + LIGHT_SAMPLES[s])) lit++;
        float k = facing * f * lit / LIGHT_SAMPLE_COUNT;
        sum += k * light.colour;
    }
    return sum;
}

unsigned char toByte(float v) {
    if (v <= 0) return 0;
    if (v >= 1) return 255;
    return (unsigned char)(v * 255.0f + 0.5f);
}

} // namespace

bool bakeLightmap(const Corridor &corridor, const LightmapLayout &layout, Image &lightmap) {
    Array<Occluder> occluders;
    for (int b = 0; b < BATCH_COUNT; b++) {
        for (unsigned i = 0; i < corridor.batches[b].getCount(); i++) {
            const CorridorQuad &q = corridor.batches[b][i];
            occluders.add(Occluder{q.corner, q.edgeU, q.edgeV, quadNormal(q), 1.0f / dot(q.edgeU, q.edgeU),
                                   1.0f / dot(q.edgeV, q.edgeV)});
        }
    }
    if (occluders.getCount() != layout.rects.getCount() || layout.width == 0 || layout.height == 0) return false;
    for (unsigned k = 0; k < layout.rects.getCount(); k++) {
        const PackRect &r = layout.rects[k];
        if (r.width < 2 || r.height < 2 || r.x + r.width > layout.width || r.y + r.height > layout.height)
            return false;
    }

    size_t bytes = (size_t)layout.width * layout.height * 3;
    unsigned char *pixels = (unsigned char *)malloc(bytes);
    memset(pixels, 0, bytes);
    for (unsigned k = 0; k < occluders.getCount(); k++) {
        const Occluder &q = occluders[k];
        const PackRect &r = layout.rects[k];
        float lenU = sqrtf(dot(q.edgeU, q.edgeU)), lenV = sqrtf(dot(q.edgeV, q.edgeV));
        float marginU = SURFACE_OFFSET / lenU, marginV = SURFACE_OFFSET / lenV;
        for (unsigned j = 0; j < r.height; j++) {
            // Texel centres at the rectangle's edges sit on the quad's edges.
            float t = fminf(fmaxf((float)j / (r.height - 1), marginV), 1 - marginV);
            for (unsigned i = 0; i < r.width; i++) {
                float s = fminf(fmaxf((float)i / (r.width - 1), marginU), 1 - marginU);
                vec3 p = q.corner + s * q.edgeU + t * q.edgeV + SURFACE_OFFSET * q.normal;
                vec3 light = lightAt(corridor, occluders, p, q.normal);
                unsigned char *texel = pixels + ((size_t)(r.y + j) * layout.width + r.x + i) * 3;
                texel[0] = toByte(light.x);
                texel[1] = toByte(light.y);
                texel[2] = toByte(light.z);
            }
        }
    }
    lightmap.loadFromMemory(pixels, (int)layout.width, (int)layout.height, FORMAT_RGB8, true, false);
    return true;
}
