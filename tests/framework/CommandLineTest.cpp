/*
 * Checks how command-line options are parsed, how they change the window a run opens and the
 * settings it saves, what the usage text names, and in which folders the data is looked for. The
 * parsing tests hand plain string lists to the parser with an application that knows one extra
 * option, and compare the action, the fields and the reason. The window test carries such parsed
 * results on through whole headless runs, storing settings first and reading them back afterwards.
 * The folder tests build small trees in a scratch folder and add marker files until the expected
 * folder wins.
 */
#include "framework/CommandLine.h"
#include "framework/DataFolder.h"
#include "platform/DesktopFolder.h"
#include "tests/framework/FrameworkFixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// An application with one option of its own, --flavour sweet|sour.
class OptionApp : public LoggingApp {
public:
    using LoggingApp::LoggingApp;
    // Lets an option that exists but lacks its value be told from one nobody knows: the cases
    // below expect "needs a value: --flavour" for the first and "unknown option --bogus" for the
    // second.
    bool hasOption(const char *name) const override { return strcmp(name, "--flavour") == 0; }
    bool setOption(const char *name, const char *value) override {
        // The null test has to precede the comparisons below, since strcmp on a null pointer is
        // undefined.
        if (strcmp(name, "--flavour") != 0 || !value) return false;
        if (strcmp(value, "sweet") != 0 && strcmp(value, "sour") != 0) return false;
        // Reached only for an accepted value, so a refused one such as "bitter" leaves the earlier
        // flavour as it was. The string keeps its own copy of the characters.
        flavour = value;
        return true;
    }
    std::string flavour;
};

// Takes the list by value because it puts a program name in front, where main's argv has it. The
// pointers lead to string literals, so the parser must not write through them, and no null pointer
// closes the array: the count alone marks its end.
CommandLine::Action parse(std::vector<const char *> args, Application &application, CommandLine &line,
                          String &error) {
    args.insert(args.begin(), "program");
    std::vector<char *> argv;
    for (const char *a : args) argv.push_back(const_cast<char *>(a));
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), application, line, error);
}

using CommandLineTest = FrameworkTest;

TEST_F(CommandLineTest, ReadsWindowOptionsAndHandsTheRestToTheApplication) {
    // One command line and what it must give. A width and height of 0 stand for no size given. In
    // the BAD rows only the action and the reason are compared, so their other columns are
    // fillers.
    struct Case {
        std::vector<const char *> args;
        CommandLine::Action action;
        int width, height;
        bool fullscreen;
        const char *flavour;
        const char *error;  // a part of the reason, for BAD
    };
    // Both spellings, "--size 640x480" and "--size=1x16384", must work. Each side runs from 1 to
    // 16384, hence the refusals of 0x480 and 16385x10, and nothing may follow the height, as in
    // 640x480x2.
    const Case cases[] = {
        {{}, CommandLine::RUN, 0, 0, false, "", ""},
        {{"--size", "640x480", "--fullscreen"}, CommandLine::RUN, 640, 480, true, "", ""},
        {{"--size=1x16384", "--flavour=sour"}, CommandLine::RUN, 1, 16384, false, "sour", ""},
        {{"--flavour", "sweet", "--size", "320x200"}, CommandLine::RUN, 320, 200, false, "sweet", ""},
        // Help and version win wherever they stand, even after a bad option's value.
        {{"--size", "640x480", "--help"}, CommandLine::HELP, 640, 480, false, "", ""},
        {{"-h"}, CommandLine::HELP, 0, 0, false, "", ""},
        {{"--version", "--bogus"}, CommandLine::VERSION, 0, 0, false, "", ""},
        {{"--width", "800"}, CommandLine::BAD, 0, 0, false, "", "unknown option --width"},
        {{"--bogus"}, CommandLine::BAD, 0, 0, false, "", "unknown option --bogus"},
        {{"--bogus=1"}, CommandLine::BAD, 0, 0, false, "", "unknown option --bogus"},
        {{"--flavour", "bitter"}, CommandLine::BAD, 0, 0, false, "", "--flavour bitter"},
        {{"--flavour"}, CommandLine::BAD, 0, 0, false, "", "needs a value: --flavour"},
        {{"--size", "0x480"}, CommandLine::BAD, 0, 0, false, "", "--size 0x480"},
        {{"--size", "640x"}, CommandLine::BAD, 0, 0, false, "", "--size 640x"},
        {{"--size", "640x480x2"}, CommandLine::BAD, 0, 0, false, "", "--size 640x480x2"},
        {{"--size", "16385x10"}, CommandLine::BAD, 0, 0, false, "", "--size 16385x10"},
        {{"--size"}, CommandLine::BAD, 0, 0, false, "", "needs a value: --size"},
        {{"stray"}, CommandLine::BAD, 0, 0, false, "", "\"stray\""},
        {{"--"}, CommandLine::BAD, 0, 0, false, "", "\"--\""},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const char *a : c.args) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        // Declared before the application, so that it is destroyed after it: the destructor still
        // appends "~Application" to this list. A new application for each case also starts with an
        // empty flavour.
        std::vector<std::string> ignored;
        OptionApp application(ignored);
        CommandLine line;
        String error;
        EXPECT_EQ(parse(c.args, application, line, error), c.action);
        if (c.action == CommandLine::BAD) {
            EXPECT_NE(strstr(error.getString(), c.error), nullptr) << error.getString();
            continue;
        }
        EXPECT_EQ(line.width, c.width);
        EXPECT_EQ(line.height, c.height);
        EXPECT_EQ(line.fullscreen, c.fullscreen);
        EXPECT_EQ(application.flavour, c.flavour);
    }
}

TEST_F(CommandLineTest, SizeAndFullscreenOverrideTheStoredWindowAndAreSaved) {
    // The second mode is the screen that the oversized cases below are shrunk to.
    const platform::DisplayMode modes[] = {{640, 480, 32, 60}, {1024, 768, 32, 60}};
    struct Case {
        CommandLine line;
        const char *size;
        const char *saved;       // kept in the settings like a change in the menus
        const char *stored = "";  // the settings file before the run
        const char *said = "";    // on stderr
    };
    // A size given with fullscreen goes to Width and Height and leaves the windowed rectangle at
    // 800x600; without fullscreen it sets that rectangle. Shrinking works on each side alone:
    // 16384x600 becomes 1024x600, with the height untouched.
    const Case cases[] = {
        {CommandLine{}, "onSize 800x600", "WindowedRight=800\nWindowedTop=0\nWindowedBottom=600\nFullscreen=0\n"},
        {CommandLine{320, 200, false}, "onSize 320x200", "WindowedRight=320\nWindowedTop=0\nWindowedBottom=200\n"},
        {CommandLine{0, 0, true}, "onSize 1024x768", "Fullscreen=1\nWidth=1024\nHeight=768\n"},
        {CommandLine{640, 480, true}, "onSize 640x480", "WindowedRight=800\nWindowedTop=0\nWindowedBottom=600\n"
                                                      "Fullscreen=1\nWidth=640\nHeight=480\n"},
        // A hand-edited corner at the ends of the int range leaves no room to add the size to.
        {CommandLine{320, 200, false}, "onSize 320x200",
         "WindowedLeft=0\nWindowedTop=0\n", "WindowedLeft=2147483647\nWindowedTop=-2147483648\n"},
        // Larger than the screen: shrunk to it, side by side, and said.
        {CommandLine{16384, 600, false}, "onSize 1024x600", "WindowedRight=1024\nWindowedTop=0\nWindowedBottom=600\n",
         "", "--size 16384x600 is larger than the screen (1024x768): using 1024x600\n"},
        {CommandLine{2000, 2000, true}, "onSize 1024x768", "Fullscreen=1\nWidth=1024\nHeight=768\n", "",
         "--size 2000x2000 is larger than the screen (1024x768): using 1024x768\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        // Each run ends the headless platform; the next gets a fresh one.
        platform::initHeadless();
        // The log and the settings outlive a run, so both are emptied first. The case's lines must
        // be in the store before loadSettings reads it.
        log.clear();
        settings.clear();
        storeSettings(c.stored);
        loadSettings();
        platform::setTestDisplayModes(modes, 2);
        if (!app) app = testApp = new LoggingApp(log);
        // The capture has to start before the run and is ended by GetCapturedStderr. The
        // comparison is exact, so a case without a message also demands that nothing is printed.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runApplication(c.line), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(std::count(log.begin(), log.end(), c.size), 1);
        // The newline in front lets the first line be found like the others. With a newline on
        // both sides a whole line must match, so "Height=48" would not pass for "Height=480".
        const std::string saved = "\n" + storedSettings();
        std::istringstream expected(c.saved);
        for (std::string line; std::getline(expected, line);)
            EXPECT_NE(saved.find("\n" + line + "\n"), std::string::npos) << line << " in" << saved;
        // The run has deleted the application. Clearing both pointers makes the next round create
        // a new one and keeps TearDown from deleting it twice.
        app = nullptr;
        testApp = nullptr;
        removeStoredSettings();
    }
}

TEST_F(CommandLineTest, UsageNamesTheApplicationsOptionsTheKeysAndTheFiles) {
    class UsageApp : public LoggingApp {
    public:
        using LoggingApp::LoggingApp;
        const char *optionsUsage() const override { return "  --flavour sweet|sour\n"; }
    };
    std::vector<std::string> ignored;
    UsageApp application(ignored);
    // The usage goes to a FILE, so it is written into the temporary home and read back as text.
    const std::string file = home + "/usage";
    FILE *out = fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    printUsage(out, "program", application);
    // Closing flushes the buffered text; reading before that could find the file empty or cut
    // short.
    fclose(out);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> parts = {"Usage: program [options]", "--flavour sweet|sour", "--size WxH",
                                            "--fullscreen", "F1", "Tab", "F9", "Alt+Enter", settingsPath(),
                                            platform::getDesktopFolder() + "/ScreenshotNN.tga"};
    for (const std::string &part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// A folder tree of its own: a working folder, and a prefix with bin/ that
// may hold the data as a build tree (data/) or an installed one (share/).
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratch.path;
        fs::create_directories(root / "work");
        fs::create_directories(root / "prefix/bin");
    }

    // Creates the folder with its parents and puts a one-letter file in it. The stream is a
    // temporary, closed at the end of the statement, so the file is complete before find looks for
    // it.
    void place(const fs::path &folder, const char *file = "marker.txt") {
        fs::create_directories(root / folder);
        std::ofstream(root / folder / file) << "x";
    }
    // Paths go in with forward slashes, the form the expected strings use too. The temporary
    // strings live until the whole expression ends, which covers the call and the copy of its
    // result.
    std::string find(String &tried) {
        return findDataFolder((root / "work").generic_string().c_str(), (root / "prefix/bin").generic_string().c_str(),
                              location, tried)
            .getString();
    }

    TempDir scratch;
    fs::path root;
    // The list ends with a null pointer in place of a count.
    static constexpr const char *markers[] = {"marker.txt", "other.txt", nullptr};
    const Application::DataLocation location{"Demo", markers, "demo"};
};

TEST_F(DataFolderTest, WorkingFolderFirstThenTheBuildTreeThenTheInstalledTree) {
    // Folders are filled from the last choice to the first, so each new one has to win over those
    // already there.
    String tried;
    place("prefix/share/demo/Demo");
    EXPECT_EQ(find(tried), (root / "prefix/share/demo/Demo").generic_string());
    place("prefix/data/Demo");
    EXPECT_EQ(find(tried), (root / "prefix/data/Demo").generic_string());
    place("work");
    EXPECT_EQ(find(tried), (root / "work").generic_string());
}

// A copy of the data folder that lacks one of its files is still the one
// used: the demo then names the missing file instead of quietly taking the
// build tree's data.
TEST_F(DataFolderTest, AWorkingFolderHoldingAnyOfTheFilesIsUsedOverTheOthers) {
    String tried;
    place("prefix/data/Demo");
    place("work", "other.txt");
    EXPECT_EQ(find(tried), (root / "work").generic_string());
}

TEST_F(DataFolderTest, NoneHoldingTheFileNamesEveryFolderLookedIn) {
    // A folder of the right name without the file does not count.
    fs::create_directories(root / "prefix/data/Demo");
    String tried;
    EXPECT_EQ(find(tried), "");
    EXPECT_EQ(std::string(tried.getString()), (root / "work").generic_string() + ", " + (root / "prefix/data/Demo").generic_string() +
                                                  " and " + (root / "prefix/share/demo/Demo").generic_string());
}

TEST(DataFolder, AnExecutableInTheRootFolderLooksBelowTheRoot) {
    String tried;
    static const char *const missing[] = {"no-such-file", nullptr};
    const Application::DataLocation location{"Demo", missing, "demo"};
    // With "/" as the executable's folder there is no parent to go up to, and the paths must start
    // with one slash, not two.
    EXPECT_EQ(findDataFolder("/nonexistent", "/", location, tried).getLength(), 0u);
    EXPECT_STREQ(tried.getString(), "/nonexistent, /data/Demo and /share/demo/Demo");
}

}  // namespace
