// scripts/play.sh where no window can open: it says why, lets the bot play level 1 headless,
// prints the outcome and writes the last frame as a PNG. It runs what this build made.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/temp_content.h"

namespace {

// Runs the script through a shell as a child process and judges it by its exit status, its
// captured output and the PNG it leaves. DISPLAY and WAYLAND_DISPLAY are removed from the child's
// environment first, so the desktop the tests run on does not decide the outcome. The first test
// builds its own command because its cases vary the environment; the later ones share playScript,
// which returns the status and both streams. Each run writes into its own TempFolder, so no run
// sees another's files.
struct Case {
    const char* why;
    const char* environment;
    const char* says;
};

TEST(PlayScript, WithoutAWindowTheBotPlaysLevelOneHeadlessAndDrawsItsLastFrame) {
    const Case cases[] = {
        {"no display", "", "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
#ifdef BUBBLE_HAVE_SDL
        // A display named, none there: the window's own attempt fails.
        {"a display that is not there", "DISPLAY=:65000 SDL_VIDEODRIVER=x11",
         "The window could not open on this display."},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::TempFolder files;
        const std::string png = files.path() + "/last.png";
        // The removals come before the case's own settings, so a DISPLAY named by the case still
        // reaches the script.
        const std::string command =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + c.environment +
            " bash '" BUBBLE_PLAY_SCRIPT "' --no-build --build-dir '" BUBBLE_BUILD_DIR "' --png '" +
            png + "' >'" + files.path() + "/out' 2>'" + files.path() + "/err'";
        const int raw = std::system(command.c_str());
        std::ifstream outFile(files.path() + "/out");
        const std::string out((std::istreambuf_iterator<char>(outFile)),
                              std::istreambuf_iterator<char>());
        // std::system gives a wait status, not an exit code, hence the macros. A failure here ends
        // the test, so later cases do not run.
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
        // Position 0: the reason must be the very first thing printed.
        EXPECT_EQ(out.find(c.says), 0u) << out;
        EXPECT_NE(out.find("The bot plays level 1 headless instead.\n"), std::string::npos);
        // How the bot fares is left open; only the form of the line is fixed, and the newlines
        // make it stand alone.
        EXPECT_TRUE(std::regex_search(
            out, std::regex("\nLevel 1: (won|lost|playing) after [0-9]+ taps, score [0-9]+, "
                            "[0-3] stars, [0-9]+ shots left\\.\n")))
            << out;
        std::ifstream picture(png, std::ios::binary);
        // Zeroed so that a missing or short file compares unequal to the signature instead of
        // reading unset bytes.
        char signature[4] = {};
        picture.read(signature, 4);
#ifdef BUBBLE_HAVE_SDL
        EXPECT_NE(out.find("Last frame: " + png + "\n"), std::string::npos) << out;
        EXPECT_EQ(std::string(signature, 4), "\x89PNG");
#else
        EXPECT_NE(out.find("No picture of the last frame."), std::string::npos) << out;
        EXPECT_FALSE(picture.is_open());
#endif
    }
}

}  // namespace

namespace {

struct ScriptRun {
    int status = -1;
    std::string out, err;
};

ScriptRun playScript(const std::string& args) {
    testing_support::TempFolder files;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY bash '" BUBBLE_PLAY_SCRIPT
                                "' --no-build --build-dir '" BUBBLE_BUILD_DIR "' --png '" +
                                files.path() + "/last.png' " + args + " >'" + files.path() +
                                "/out' 2>'" + files.path() + "/err'";
    const int raw = std::system(command.c_str());
    ScriptRun run;
    // -1 marks a shell that did not exit normally; no real exit status equals it.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The pairs hold pointers, so the text lands in `run` itself. Both files must be read before
    // `files` goes out of scope and deletes them.
    for (auto [name, text] : {std::pair{"/out", &run.out}, std::pair{"/err", &run.err}}) {
        std::ifstream file(files.path() + name);
        text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return run;
}

TEST(PlayScript, TheHeadlessWayPlaysTheLevelAskedFor) {
    const ScriptRun run = playScript("--level 2");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("The bot plays level 2 headless instead.\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nLevel 2: "), std::string::npos) << run.out;
}

TEST(PlayScript, UnknownFlagsAndMissingValuesGetTheUsageLine) {
    // playScript appends these after its own valid flags, so the last "--png" is a second one,
    // this time with no value.
    for (const char* args : {"--bogus", "--level", "--level two", "--png"}) {
        SCOPED_TRACE(args);
        const ScriptRun run = playScript(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: scripts/play.sh"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
