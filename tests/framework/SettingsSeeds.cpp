// Writes seed settings files into the folder given as the first argument.
#include <cstdio>
#include <string>

// Writes three small texts, one ordinary and two with odd lines, to seed0, seed1 and seed2, and
// returns 1 without a folder argument or when a file cannot be opened.
int main(int argc, char **argv)
{
    if (argc < 2) return 1;
    const char *seeds[] = {
        ("MouseSpeed=5\nInvertMouse=1\nShowFPS=1\nWindowedLeft=0\nWindowedRight=800\nWindowedTop=0\n"
         "WindowedBottom=600\nFullscreen=0\nWidth=1024\nHeight=768\nRefreshRate=85\n"),
        "mousespeed=-2147483648\r\nWidth=abc\n# note\n\nUnknown=2147483647",
        "=\n==\nA=-\nB=99999999999\n",
    };
    for (unsigned i = 0; i < sizeof(seeds) / sizeof(seeds[0]); i++) {
        std::string path = std::string(argv[1]) + "/seed" + std::to_string(i);
        // Binary mode keeps the \r\n line ends as given.
        FILE *f = fopen(path.c_str(), "wb");
        if (!f) return 1;
        fputs(seeds[i], f);
        fclose(f);
    }
    return 0;
}
