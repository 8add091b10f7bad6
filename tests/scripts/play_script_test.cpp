// scripts/play.sh where no window can open: it says why, lets the bot play level 1 headless,
// prints the outcome and writes the result screen as a PNG. It runs what this build made.
// (scripts/play-check.sh opens the window itself under a virtual display.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/temp_content.h"

namespace {

// The outcome line: plain words, thousands with a comma.
const char* const kOutcome =
    "\nLevel [0-9]+, [0-9]+ taps?: (won with [0-9,]+ points and [0-3] stars?(; [0-9]+ shots? to "
    "spare, [0-9,]+ bonus points at the finish)?|lost with [0-9,]+ points|still playing with "
    "[0-9,]+ points)\\.\n";

// `environment` is pasted unquoted into the shell command, so one string can hold several
// assignments separated by spaces, and an empty one adds nothing. `says` must be the very start of
// the script's standard output, not just somewhere in it.
struct Case {
    const char* why;
    const char* environment;
    const char* says;
};

TEST(PlayScript, WithoutAWindowTheBotPlaysLevelOneHeadlessAndDrawsItsResult) {
    const Case cases[] = {
        {"no display", "", "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
#ifdef BUBBLE_HAVE_SDL
        // A display named, none there: the window's own attempt fails.
        {"a display that is not there", "DISPLAY=:65000 SDL_VIDEODRIVER=x11",
         "The window could not open on this display (:65000)."},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh folder for each case, so a picture drawn by one case cannot satisfy the check of
        // the next.
        testing_support::TempFolder files;
        const std::string png = files.path() + "/last.png";
        // `env` drops both variables before it applies the case's own assignments: the second case
        // runs with DISPLAY=:65000 and still no WAYLAND_DISPLAY, whatever the desktop running the
        // tests has set.
        const std::string command =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + c.environment +
            " bash '" BUBBLE_PLAY_SCRIPT "' --no-build --build-dir '" BUBBLE_BUILD_DIR "' --png '" +
            png + "' >'" + files.path() + "/out' 2>'" + files.path() + "/err'";
        const int raw = std::system(command.c_str());
        std::ifstream outFile(files.path() + "/out");
        const std::string out((std::istreambuf_iterator<char>(outFile)),
                              std::istreambuf_iterator<char>());
        // `std::system` gives a wait status, not an exit code, so it is decoded first. A failure
        // here leaves the whole test, and the remaining cases do not run.
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
        EXPECT_EQ(out.find(c.says), 0u) << out;
        EXPECT_NE(out.find("The bot plays level 1 headless instead.\n"), std::string::npos);
        EXPECT_TRUE(std::regex_search(out, std::regex(kOutcome))) << out;
        std::ifstream picture(png, std::ios::binary);
        // Zeroed so that a missing or short file compares as NUL bytes, which differ from the PNG
        // signature, instead of as indeterminate ones.
        char signature[4] = {};
        picture.read(signature, 4);
#ifdef BUBBLE_HAVE_SDL
        EXPECT_NE(out.find("The result screen: " + png + "\n"), std::string::npos) << out;
        EXPECT_EQ(std::string(signature, 4), "\x89PNG");
#else
        EXPECT_NE(out.find("No picture of the result screen."), std::string::npos) << out;
        EXPECT_FALSE(picture.is_open());
#endif
    }
}

}  // namespace

namespace {

// `status` is the exit code, 0 to 255, or -1 when the shell did not exit normally, so -1 cannot be
// mistaken for a code of the script.
struct ScriptRun {
    int status = -1;
    std::string out, err;
};

// `args` goes in unquoted and after the fixed options, so the shell splits it: "--level two"
// arrives as two words, and a flag at its end has no value after it. Both outputs are read into
// the result before the folder is removed on return, so callers cannot look at the picture.
ScriptRun playScript(const std::string& args) {
    testing_support::TempFolder files;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY bash '" BUBBLE_PLAY_SCRIPT
                                "' --no-build --build-dir '" BUBBLE_BUILD_DIR "' --png '" +
                                files.path() + "/last.png' " + args + " >'" + files.path() +
                                "/out' 2>'" + files.path() + "/err'";
    const int raw = std::system(command.c_str());
    ScriptRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The pairs are copies, but they hold pointers, so `assign` fills `run` itself. A file that
    // cannot be opened leaves its text empty.
    for (auto [name, text] : {std::pair{"/out", &run.out}, std::pair{"/err", &run.err}}) {
        std::ifstream file(files.path() + name);
        text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return run;
}

TEST(PlayScript, TheHeadlessWayPlaysTheLevelAndSeedAskedFor) {
    const ScriptRun run = playScript("--level 2");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("The bot plays level 2 headless instead.\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nLevel 2, "), std::string::npos) << run.out;
    // What the bot never needs is not shown: the default output holds no line of the log.
    EXPECT_EQ(run.err, "");
    // Level 1 plays differently with seeds 1 and 3 (17,085 points against 9,795).
    const std::string seeded[] = {playScript("--seed 1").out, playScript("--seed 3").out};
    EXPECT_TRUE(std::regex_search(seeded[0], std::regex(kOutcome))) << seeded[0];
    EXPECT_NE(seeded[0], seeded[1]);
}

TEST(PlayScript, TheWindowsOwnFlagsAreRefusedOrLeftAsideHeadless) {
    const ScriptRun frames = playScript("--frames 30");
    EXPECT_EQ(frames.status, 2);
    EXPECT_NE(frames.err.find("--frames counts the window's frames"), std::string::npos)
        << frames.err;
    // Unlike --frames, which ends with status 2 and a message on stderr, the host flags let the
    // run go on: status 0, with the note on stdout.
    const ScriptRun host = playScript("--host none --host-prop bubble.reward.coins=70");
    EXPECT_EQ(host.status, 0) << host.err;
    EXPECT_NE(host.out.find("left aside: the bot plays without a host"), std::string::npos)
        << host.out;
}

TEST(PlayScript, HelpShowsTheUsageAndPlaysNothing) {
    const ScriptRun run = playScript("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("scripts/play.sh [--no-build]"), std::string::npos) << run.out;
#ifdef BUBBLE_HAVE_SDL
    EXPECT_NE(run.out.find("usage: bubbles"), std::string::npos) << run.out;
#endif
    // `npos` is the wanted answer here: the line announcing the bot must be absent.
    EXPECT_EQ(run.out.find("The bot plays"), std::string::npos) << run.out;
}

TEST(PlayScript, UnknownFlagsAndMissingValuesGetTheUsageLine) {
    // An unknown flag, a missing value, a value that is no number, and a --png without its value.
    // That last one is the second --png on the command line, as `playScript` already passes a
    // complete one.
    for (const char* args : {"--bogus", "--level", "--level two", "--png"}) {
        SCOPED_TRACE(args);
        const ScriptRun run = playScript(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: scripts/play.sh"), std::string::npos) << run.err;
        // Empty standard output shows that the arguments are refused before any reason or outcome
        // is printed.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
