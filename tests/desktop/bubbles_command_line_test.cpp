// The bubbles program as it is started, without a display: its usage, its refusals, no window
// where there is no display, and a few frames of the game on SDL's dummy video driver.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_content.h"

namespace desktop {
namespace {

// A status of -1 means that no exit code was obtained; it matches none of the codes the tests
// expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class BubblesCommandLine : public ::testing::Test {
protected:
    // The program with no display in the environment, and `environment` added (NAME=VALUE ...).
    Outcome bubbles(const std::string& environment, const std::vector<std::string>& args) {
        // `environment` comes after the two -u options and the audio driver, so a test can put a
        // variable back, as the test without a display does with DISPLAY.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " +
                              environment + " '" BUBBLES_EXECUTABLE "'";
        // The single quotes let an empty argument or a path with spaces arrive as one argument; an
        // argument must not itself hold a single quote.
        for (const std::string& arg : args) command += " '" + arg + "'";
        // Each run overwrites both files, so a test that runs the program several times sees only
        // the latest output.
        command += " >'" + files.path() + "/out' 2>'" + files.path() + "/err'";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        // std::system returns a wait status rather than the exit code: on Linux an exit with 2
        // comes back as 512, which WEXITSTATUS turns into 2.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = readFile(files.path() + "/out");
        outcome.err = readFile(files.path() + "/err");
        return outcome;
    }

    testing_support::TempFolder files;
    // Shared by every run within one test, so a later run finds the settings an earlier one left
    // there.
    testing_support::TempFolder data;  // never the player's own progress
};

TEST_F(BubblesCommandLine, HelpShowsTheUsage) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome outcome = bubbles("SDL_VIDEODRIVER=dummy", {help});
        EXPECT_EQ(outcome.status, 0) << help;
        // rfind with position 0 looks only at the start of the text, so this means "begins with".
        EXPECT_EQ(outcome.out.rfind("usage: bubbles [--level N]", 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(BubblesCommandLine, BadArgumentsExitTwoWithAReasonAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // A path inside the temporary folder that is never created, so it is sure to be missing.
    const std::string nothing = data.path() + "/nothing";
    // `says` needs to be only the beginning of the message after "bubbles: ", so "--frames wants"
    // matches whatever wording follows it.
    const Case cases[] = {
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, "--level wants a level number"},
        {{"--level", "1", "--level", "2"}, "--level is given twice"},
        {{"--level=x"}, "--level wants a level number"},
        {{"--level", "--help"}, "--level wants a level number"},  // a value, not a request
        {{"--seed", "1.5"}, "--seed wants a whole number"},
        {{"--frames", "0"}, "--frames wants"},
        {{"--content", ""}, "--content wants a folder"},
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"3"}, "unknown argument \"3\""},
        {{"--content", nothing}, "content folder \"" + nothing + "\" does not exist"},
        {{"--data", nothing}, "settings folder \"" + nothing + "\" does not exist"},
        {{"--data", data.path(), "--level", "9999"}, "no file \"Level/Level_9999.json\""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = bubbles("SDL_VIDEODRIVER=dummy", c.args);
        const std::string line = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(outcome.status, 2) << line << "\n" << outcome.err;
        // Position 0 demands that the reason comes first; the usage may follow anywhere after it.
        EXPECT_EQ(outcome.err.find("bubbles: " + c.says), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find("usage: bubbles"), std::string::npos);
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(BubblesCommandLine, WithoutADisplayItSaysSoAndExitsThree) {
    // SDL's X11 driver alone, with no X server to reach.
    const Outcome outcome =
        bubbles("SDL_VIDEODRIVER=x11 DISPLAY=:65000", {"--data", data.path(), "--level", "1"});
    // A code of its own: bad arguments give 2 and a level that cannot be started gives 1, so a
    // script can tell a missing display from both.
    EXPECT_EQ(outcome.status, 3) << outcome.err;
    EXPECT_NE(outcome.err.find("bubbles: no display to open a window on"), std::string::npos)
        << outcome.err;
}

TEST_F(BubblesCommandLine, OnTheDummyDriverTheGameRunsItsFramesAndCloses) {
    // The application from its launch, and a level at once.
    for (const std::vector<std::string>& level :
         {std::vector<std::string>{}, std::vector<std::string>{"--level", "2"}}) {
        SCOPED_TRACE(level.empty() ? "application" : "level 2");
        // A new folder for each pass. With a shared one, the settings file of the first pass would
        // satisfy the check in the second.
        testing_support::TempFolder folder;
        // The frame limit makes the program close by itself; without it nobody would close the
        // window and the run would not return.
        std::vector<std::string> args = {"--data", folder.path(), "--frames", "30", "--seed", "3"};
        args.insert(args.end(), level.begin(), level.end());
        const Outcome outcome = bubbles("SDL_VIDEODRIVER=dummy", args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        // The start-up filled the progress of a first start in the given folder.
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "/settings.json"));
    }
}

TEST_F(BubblesCommandLine, ALevelFileThatIsNotALevelIsRefusedWithStatusOne) {
    testing_support::TempFolder content;
    // A full copy with one file replaced, so the refusal can come only from that level, and the
    // real content folder stays as it is.
    std::filesystem::copy(BUBBLE_CONTENT, content.path(), std::filesystem::copy_options::recursive);
    content.write("Level/Level_1.json", "not json at all");
    const Outcome outcome = bubbles(
        "SDL_VIDEODRIVER=dummy BUBBLE_LOG=1",
        {"--content", content.path(), "--data", data.path(), "--level", "1", "--frames", "30"});
    // The file exists, so the arguments pass and the failure comes when the level is started:
    // status 1. A level with no file at all, like 9999 above, is a bad argument with status 2.
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("bubbles: level 1 cannot be started"), std::string::npos)
        << outcome.err;
}

TEST_F(BubblesCommandLine, TracingLinesShowOnlyAtTheDebugLevel) {
    for (const char* level : {"", "debug"}) {
        SCOPED_TRACE(level);
        // With the empty string the variable is still set, to nothing, which also hides a
        // BUBBLE_LOG from the environment the tests run in.
        const Outcome outcome = bubbles(std::string("SDL_VIDEODRIVER=dummy BUBBLE_LOG=") + level,
                                        {"--data", data.path(), "--level", "1", "--frames", "2"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // `*level != 0` is false for "" and true for "debug", so one line checks both ways: the
        // trace must be missing in the first pass and present in the second.
        EXPECT_EQ(outcome.err.find("ptmRatio") != std::string::npos, *level != 0) << outcome.err;
        EXPECT_EQ(outcome.err.find(" world 0x") != std::string::npos, *level != 0) << outcome.err;
    }
}

// Warnings and errors only, and no host said once, however often the game asks for one: the
// loading screen's ticks, the level's outcome and the host calls left out wait for --log info.
TEST_F(BubblesCommandLine, TheDefaultOutputHoldsOnlyTheOneLineThatThereIsNoHost) {
    // Compared with the whole error output below, so a second copy of the line, or any other
    // warning, fails the test.
    const char* const noHost =
        "[frame 0] host bridge: no Java VM, the game runs without a host (no videos, purchases or "
        "analytics); --log info names each call left out\n";
    for (const std::vector<std::string>& opening :
         {std::vector<std::string>{}, std::vector<std::string>{"--level", "2"}}) {
        // `--host none` is given outright, so the result does not depend on which host the program
        // would choose by itself on this machine.
        std::vector<std::string> args = {"--data", data.path(), "--host",
                                         "none",   "--frames",  "300"};
        args.insert(args.end(), opening.begin(), opening.end());
        const Outcome outcome = bubbles("SDL_VIDEODRIVER=dummy BUBBLE_LOG=", args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, noHost);
    }
}

}  // namespace
}  // namespace desktop
