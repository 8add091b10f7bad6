/*
 * Carries out a list of steps on a running app, prints a JSON line after each and one at the end,
 * and returns what was done. PlayAppSteps lets the app settle before each step and passes it to
 * StepPlayer, which works the runner directly or, for shots and bot steps, asks LevelSteps for the
 * current level's LevelPlay. The hashes of all shots gather in one AppPlayed, shared by reference.
 * The first step that fails ends the run.
 */
#include "tools/bubblesim/app_play.h"

#include <cmath>
#include <memory>

#include "engine/base/ref.h"
#include "engine/input/key_dispatcher.h"
#include "game/core/gameshooter_scene.h"
#include "game/state/user_data.h"
#include "tools/bubblesim/app_level_choice.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/app_screens.h"
#include "tools/bubblesim/bot_aim.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/level_play.h"

namespace bubblesim {
namespace {

// Plays the running level step by step; made anew for every level the run enters.
class LevelSteps {
public:
    LevelSteps(AppRun& run, std::ostream& out) : run_(run), out_(out) {}

    // Null while there is no game scene or no map. Steps within one scene get the same LevelPlay;
    // a new scene replaces it, so a pointer from an earlier call must not be used after the next
    // one.
    LevelPlay* level() {
        game::GameshooterScene* now = run_.game();
        if (!now || !run_.map()) return nullptr;
        if (now != game_.get()) {
            game_ = now;
            play_ = std::make_unique<LevelPlay>(run_, out_);
        }
        return play_.get();
    }

private:
    AppRun& run_;
    std::ostream& out_;
    // Held, so that a level's next game scene (a restart) cannot be made at its address and be
    // taken for it.
    engine::RefPtr<game::GameshooterScene> game_;
    std::unique_ptr<LevelPlay> play_;
};

// Holds the check and the result by reference, so both must outlive it.
class StepPlayer {
public:
    StepPlayer(AppRun& run, std::ostream& out, const ShotCheck& check, AppPlayed& played)
        : run_(run), levels_(run, out), check_(check), played_(played) {}

    // `done` is the step as it was done: a bot step gets the shots it took.
    bool perform(const AppStep& step, AppStep& done) {
        using Kind = AppStep::Kind;
        engine::HeadlessRunner& runner = run_.runner();
        switch (step.kind) {
            case Kind::Tap: {
                engine::Node* target = FindTappable(step.widget);
                if (!target) return false;
                runner.tap(CentreOf(*target));
                run_.runFrame();
                return true;
            }
            case Kind::Touch:
                runner.tap(step.point);
                run_.runFrame();
                return true;
            case Kind::Back:
                runner.press(engine::Key::Back);
                run_.runFrame();
                return true;
            case Kind::Level:
                return ChooseLevelOnMap(run_, step.level);
            case Kind::Shot: {
                LevelPlay* level = levels_.level();
                if (!level || !level->settle()) return false;
                const ShotReport shot = level->shoot(step.point);
                // The shot is recorded and checked first, so even one that did not fire leaves its
                // hashes before the step fails.
                return seen(shot) && shot.fired;
            }
            case Kind::Bot:
                // Empties the list that `done` copied from the step. `step` and `done` must
                // therefore be different objects, or a recorded run would be wiped before it is
                // replayed.
                done.botShots.emplace();
                return playLikeTheBot(step, *done.botShots);
            case Kind::Wait: {
                // Rounded, since the division may land just below a whole number. With a frame
                // time of 1/60, half a second is 30 frames.
                const int64_t frames =
                    std::llround(step.seconds / engine::HeadlessRunner::kFrameTime);
                for (int64_t i = 0; i < frames && !run_.outOfTime(); ++i) run_.runFrame();
                // A wait that uses up the run's time counts as failed, even if its last frame was
                // run.
                return !run_.outOfTime();
            }
            case Kind::Background:
                engine::HeadlessRunner::toBackground();
                return true;
            case Kind::Foreground:
                engine::HeadlessRunner::toForeground();
                return true;
        }
        return false;
    }

private:
    // Both lists grow together, so the same index in each means the same shot. They are filled
    // before the check, so a shot it refuses is still in them.
    bool seen(const ShotReport& shot) {
        played_.hashes.push_back(shot.hash);
        played_.physics.push_back(shot.physics);
        return check_(shot);
    }

    // The bot's aims, or the recorded ones, shot as the board rests until the level's verdict.
    bool playLikeTheBot(const AppStep& step, std::vector<engine::Vec2>& taken) {
        // Fetched once for the whole step: levels_ owns it and replaces it only in level(), which
        // is not called again here.
        LevelPlay* level = levels_.level();
        if (!level) return false;
        const std::vector<engine::Vec2>* recorded = step.botShots ? &*step.botShots : nullptr;
        while (level->settle() && level->scoreboard().shotsLeft > 0) {
            // A recorded bot that stopped here did not see the same board.
            if (recorded && taken.size() == recorded->size()) return false;
            // The number of shots taken is also the index of the next recorded one: after two
            // shots, entry 2 is played. The bot itself is asked only when nothing was recorded.
            const engine::Vec2 aim =
                recorded ? (*recorded)[taken.size()] : ChooseBotAim(level->map()).touch;
            const ShotReport shot = level->shoot(aim);
            // Stored before the check and the fired test, so the list includes the shot that ends
            // the loop.
            taken.push_back(shot.touch);
            if (!seen(shot)) return false;
            // A tap that does not fire would be tried again and again at the same rest.
            if (!shot.fired) break;
        }
        // Together with the test inside the loop this demands the exact count: five recorded shots
        // but only three taken fails the step.
        if (recorded && taken.size() < recorded->size()) return false;
        // The verdict comes once the last shot has come to rest.
        while (!level->ended() && !run_.outOfTime()) run_.runFrame();
        // Asked again because the wait above also ends when time runs out, and then there may be
        // no verdict.
        return level->ended();
    }

    AppRun& run_;
    LevelSteps levels_;
    const ShotCheck& check_;
    AppPlayed& played_;
};

// The screen is read after the step was tried, so it names where the step led, or where it got
// stuck.
void printStep(std::ostream& out, std::size_t index, const AppStep& step, bool ok) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("step");
        json.Key("index");
        json.Uint64(index);
        json.Key("do");
        json.String(step.text.c_str());
        json.Key("ok");
        json.Bool(ok);
        json.Key("screen");
        json.String(TopScreen().c_str());
    });
}

// Coins and the unlocked level come from the shared user data as it stands after the last step,
// not as a change over the run.
void printEnd(std::ostream& out, const AppRun& run) {
    game::UserData* user = game::UserData::sharedUserData();
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("end");
        json.Key("screen");
        json.String(TopScreen().c_str());
        json.Key("frames");
        json.Int64(run.frames());
        json.Key("coins");
        json.Int(user->GetUserGold());
        json.Key("unlocked");
        json.Int(user->GetUnlockLevel());
    });
}

}  // namespace

AppPlayed PlayAppSteps(AppRun& app, const std::vector<AppStep>& steps, std::ostream& out,
                       const ShotCheck& check) {
    AppPlayed played;
    StepPlayer player(app, out, check, played);
    played.allDone = true;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Added before it is tried, so a failed step is the last one in the result and later ones
        // are absent. The copy gives perform a place for the bot's shots while steps[i] stays as
        // given.
        played.steps.push_back(steps[i]);
        // If the app does not settle, the step is not tried at all and is printed as not ok.
        const bool ok = app.settle() && player.perform(steps[i], played.steps.back());
        printStep(out, i, steps[i], ok);
        if (!ok) {
            played.allDone = false;
            break;
        }
    }
    // Lets the last step's effects play out before the end line reads the screen and the frame
    // count. After a failure the app is reported as it stopped.
    if (played.allDone) app.settle();
    printEnd(out, app);
    return played;
}

}  // namespace bubblesim
