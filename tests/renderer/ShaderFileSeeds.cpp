// Writes seed shader files into the folder given as the first argument.
#include <cstdio>
#include <string>

// Seeds cover a complete file, reversed sections with a repeated marker, two markers on one line
// with empty sections, and a marker cut short. Fails with 1 without a folder argument or when a
// file can't be opened; the folder must already exist.
int main(int argc, char **argv) {
    if (argc < 2) return 1;
    const char *seeds[] = {
        ("[Vertex shader]\nvoid main() { gl_Position = gl_Vertex; }\n"
         "[Fragment shader]\nuniform sampler2D Base;\nvoid main() { gl_FragColor = texture2D(Base, vec2(0.0)); }\n"),
        "// comment\n[Fragment shader]\nf\n[Vertex shader]\nv\n[Vertex shader]\n",
        "[Vertex shader][Fragment shader]",
        "[Vertex shade",
    };
    for (unsigned i = 0; i < sizeof(seeds) / sizeof(seeds[0]); i++) {
        std::string path = std::string(argv[1]) + "/seed" + std::to_string(i) + ".shd";
        FILE *f = fopen(path.c_str(), "wb");
        if (!f) return 1;
        fputs(seeds[i], f);
        fclose(f);
    }
    return 0;
}
