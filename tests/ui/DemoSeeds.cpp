#include "framework/DemoFrame.h"

#include <cmath>
#include <cstdio>
#include <string>

// Writes a few camera-path files into the folder given as the first argument.
int main(int argc, char **argv) {
    if (argc < 2) return 1;
    const std::string dir = argv[1];
    struct Seed {
        const char *name;
        unsigned records;
        unsigned extra;
        float last;  // put in the last record's wy, to seed the refusal of NaN and infinities
    } seeds[] = {{"one.dem", 1, 0, 1.5f},     {"ten.dem", 10, 0, 1.5f},        {"partial.dem", 10, 10, 1.5f},
                 {"short.dem", 0, 23, 1.5f}, {"nan.dem", 3, 0, NAN},          {"infinite.dem", 3, 0, -INFINITY}};
    for (const Seed &s : seeds) {
        FILE *f = fopen((dir + "/" + s.name).c_str(), "wb");
        if (!f) return 1;
        for (unsigned i = 0; i < s.records; i++) {
            unsigned char bytes[DEMO_FRAME_SIZE];
            float wy = i + 1 == s.records ? s.last : 1.5f;
            encodeDemoFrame(DemoFrame{float(i) * 16, 64, -float(i), 0.1f * float(i), wy, 0}, bytes);
            fwrite(bytes, 1, sizeof(bytes), f);
        }
        for (unsigned i = 0; i < s.extra; i++) fputc(static_cast<int>(i), f);
        fclose(f);
    }
    return 0;
}
