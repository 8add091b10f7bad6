// When movement and frame events arrive, and what handlers may do from inside them.

#include "tests/engine/armature/armature_fixture.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the timeline table: which movement to play, how its looping is asked for, how long to
// run, and the lines the recorder must hold afterwards. The frames run are numbered from 0, so a
// row with 61 frames sees events up to frame 60.
struct TimelineCase {
    const char* label;
    const char* movement;
    Looping looping;
    int frames;
    Lines expected;
};

class ArmatureTimeline : public ArmatureFixture {};

TEST_F(ArmatureTimeline, EventsArriveInOrderAtTheirFrames) {
    // In an expected line the leading number counts frames run since restart, while the number
    // after @ is the frame within the movement. "25 half@5" is therefore the second cycle of
    // "spin": 20 frames for the first cycle plus 5.
    const TimelineCase cases[] = {
        {"one shot: start with frame 0, the end frame's events before complete",
         "tick",
         Looping::AsInFile,
         40,
         {"0 start tick", "0 begin@0", "10 to_fly@10", "10 second@10", "30 end@30",
          "30 complete tick"}},
        {"loop: the cycle's last events, loop complete, then the next cycle's frame 0",
         "spin",
         Looping::AsInFile,
         61,
         {"0 start spin", "0 first@0", "5 half@5", "20 last@20", "20 loop spin", "20 first@0",
          "25 half@5", "40 last@20", "40 loop spin", "40 first@0", "45 half@5", "60 last@20",
          "60 loop spin", "60 first@0"}},
        {"a looping movement played once",
         "spin",
         Looping::Once,
         30,
         {"0 start spin", "0 first@0", "5 half@5", "20 last@20", "20 complete spin"}},
        {"a one-shot movement played forever",
         "tick",
         Looping::Forever,
         31,
         {"0 start tick", "0 begin@0", "10 to_fly@10", "10 second@10", "30 end@30", "30 loop tick",
          "30 begin@0"}},
        {"zero frames: start and complete on the first frame",
         "still",
         Looping::AsInFile,
         5,
         {"0 start still", "0 complete still"}},
        {"zero frames looping: holds, no loop complete",
         "hold",
         Looping::AsInFile,
         5,
         {"0 start hold"}},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row plays on a new armature, so no movement or handler carries over from the row
        // before.
        Armature* armature = addArmature("clock");
        ASSERT_NE(armature, nullptr);
        EventRecorder recorder;
        recorder.listen(armature);
        // This must come right before play: restart only moves the base that frames are counted
        // from and keeps the lines already recorded.
        recorder.restart();
        ASSERT_TRUE(armature->play(c.movement, c.looping));
        runner.runFrames(c.frames);
        EXPECT_EQ(recorder.lines(), c.expected);
        // The handlers point at this row's recorder, which dies at the end of the loop body, so
        // the armature has to leave the scene before later rows run more frames.
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTimeline, PlayingStaysTrueUntilTheCompleteFrame) {
    Armature* armature = addArmature("clock");
    armature->play("tick");
    runner.runFrames(30);  // frames 0 to 29
    EXPECT_TRUE(armature->isPlaying());
    // This is the 31st frame, numbered 30, the one on which "tick" completes.
    runner.runFrame();
    EXPECT_FALSE(armature->isPlaying());
    // Completion ends the playing but keeps the name, so a handler or caller can still ask what
    // was played last.
    EXPECT_EQ(armature->currentMovement(), "tick");
}

TEST_F(ArmatureTimeline, AnArmatureOffTheStageWaits) {
    // No scene holds this armature yet, so the test keeps its own reference while frames run
    // without it.
    RefPtr<Armature> armature = Armature::create("clock");
    EventRecorder recorder;
    recorder.listen(armature.get());
    recorder.restart();
    armature->play("tick");
    runner.runFrames(5);
    EXPECT_TRUE(recorder.lines().empty());
    scene->addChild(armature.get());
    runner.runFrame();
    // The recorder counted the five frames spent waiting, so the first line is numbered 5, but the
    // movement itself starts at its frame 0.
    EXPECT_EQ(recorder.lines(), (Lines{"5 start tick", "5 begin@0"}));
}

// Hidden itself, with no handler, a looping armature sleeps; given handlers again it goes on
// with the events of the frames it is at, as one that ran all along, and so does one taken off
// the stage meanwhile (its time off the stage does not count).
TEST_F(ArmatureTimeline, AHiddenLoopWithoutHandlersGoesOnWhereItWouldBe) {
    for (bool offStage : {false, true}) {
        SCOPED_TRACE(offStage ? "taken off the stage a while" : "on the stage");
        // The twin stays visible and on the same schedule; its events are the measure for the
        // sleeper's.
        Armature* twin = addArmature("clock");
        Armature* sleeper = addArmature("clock");
        EventRecorder twinEvents, sleeperEvents;
        twinEvents.restart();
        twin->play("spin");
        sleeper->play("spin");
        sleeper->setVisible(false);
        // Frames 0 to 26 run. The first round takes 20, so both movements stand at frame 6 of the
        // second round, past half@5.
        runner.runFrames(27);  // into the second round
        if (offStage) {
            // Removal drops the scene's reference, so this one has to keep the sleeper alive until
            // it is added again.
            RefPtr<Armature> keep(sleeper);
            // The false asks for no cleanup; with cleanup the movement would end and there would
            // be nothing to go on with.
            scene->removeChild(sleeper, false);
            twin->pause();  // the twin waits as long
            runner.runFrames(7);
            scene->addChild(sleeper);
            twin->resume();
        }
        twin->setFrameEventHandler(twinEvents.frameHandler("", nullptr));
        sleeper->setFrameEventHandler(sleeperEvents.frameHandler("", nullptr));
        // Both recorders start counting at the same frame, otherwise their lines could not be
        // compared as text.
        sleeperEvents.restart();
        twinEvents.restart();
        runner.runFrames(30);
        EXPECT_EQ(sleeperEvents.lines(), twinEvents.lines());
        // The next frame to run is movement frame 7, recorded as 0, so the event at movement frame
        // 20 comes as 20 - 7 = 13. Seven frames counted off the stage, or a restart on waking,
        // would shift this number.
        EXPECT_EQ(sleeperEvents.lines().front(), "13 last@20");
        twin->removeFromParent();
        sleeper->removeFromParent();
    }
}

TEST_F(ArmatureTimeline, StoppedOrCleanedUpArmaturesSendNothingMore) {
    Armature* stopped = addArmature("clock");
    // The reference carries the armature through its removal below, so that it can be put back.
    RefPtr<Armature> cleaned = addArmature("clock");
    EventRecorder recorder;
    recorder.listen(stopped);
    // Both armatures write to the same recorder, and the lines do not say which one sent them.
    // Each expected line therefore appears twice.
    recorder.listen(cleaned.get());
    recorder.restart();
    stopped->play("spin");
    cleaned->play("spin");
    runner.runFrames(3);
    stopped->stop();
    cleaned->removeFromParent();  // with cleanup
    // Being back on the stage does not revive a movement that cleanup ended.
    scene->addChild(cleaned.get());
    // Sixty frames are three whole rounds of "spin", so anything still playing would show up in
    // the lines.
    runner.runFrames(60);
    EXPECT_EQ(recorder.lines(), (Lines{"0 start spin", "0 first@0", "0 start spin", "0 first@0"}));
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(cleaned->isPlaying());
}

// Removal from inside an event, including the removal that frees the armature: nothing more is
// sent and nothing touches the freed armature (AddressSanitizer watches the second part).
TEST_F(ArmatureTimeline, RemovalFromInsideItsOwnEventFreesItSafely) {
    struct RemovalCase {
        const char* movement;
        const char* removeAt;  // the recorded line whose handler removes the armature
        Lines expected;
    };
    // The rows remove the armature at points where more was due on the same frame: at "10
    // to_fly@10" the second event is still owed, at "30 end@30" the complete, and at "20 loop
    // spin" the first@0 of the next round. The expected lines stop at the trigger.
    const RemovalCase cases[] = {
        {"tick", "0 start tick", {"0 start tick"}},
        {"tick", "10 to_fly@10", {"0 start tick", "0 begin@0", "10 to_fly@10"}},
        {"tick",
         "30 end@30",
         {"0 start tick", "0 begin@0", "10 to_fly@10", "10 second@10", "30 end@30"}},
        {"tick",
         "30 complete tick",
         {"0 start tick", "0 begin@0", "10 to_fly@10", "10 second@10", "30 end@30",
          "30 complete tick"}},
        {"spin",
         "20 loop spin",
         {"0 start spin", "0 first@0", "5 half@5", "20 last@20", "20 loop spin"}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.removeAt);
        bool freed = false;
        Armature* armature = addArmature("clock");
        // The watch hangs on a bone, so its destructor runs when the armature and its bones go,
        // which sets the flag.
        armature->bone("hand")->replaceDisplay(make<DeathWatch>(&freed));
        runner.runFrame();  // the release pool lets go: the scene holds the only reference
        EventRecorder recorder;
        const std::string trigger = c.removeAt;
        // The recorder adds the line before it runs this callback, so the last line is the event
        // now being handled. Since removal may free the armature, nothing uses self afterwards.
        auto removeAtTrigger = [&recorder, trigger](Armature* self) {
            if (recorder.lines().back() == trigger) self->removeFromParent();
        };
        armature->setMovementHandler(recorder.movementHandler(
            "", [&](Armature* self, MovementEvent) { removeAtTrigger(self); }));
        armature->setFrameEventHandler(recorder.frameHandler(
            "", [&](Armature* self, const std::string&) { removeAtTrigger(self); }));
        recorder.restart();
        armature->play(c.movement);
        runner.runFrames(70);
        EXPECT_EQ(recorder.lines(), c.expected);
        // The raw pointer may not be used from here on; the flag and the scene's child count are
        // what is left to check.
        EXPECT_TRUE(freed);
        EXPECT_EQ(scene->childCount(), 0u);
    }
}

TEST_F(ArmatureTimeline, RemovalWithoutCleanupSendsTheRestWhenBack) {
    // The handler takes the armature off the stage, and this reference keeps it alive until it is
    // added back.
    RefPtr<Armature> armature = addArmature("clock");
    EventRecorder recorder;
    armature->setMovementHandler(recorder.movementHandler("", nullptr));
    armature->setFrameEventHandler(
        recorder.frameHandler("", [](Armature* self, const std::string& event) {
            if (event == "to_fly") self->removeFromParent(false);
        }));
    recorder.restart();
    armature->play("tick");
    runner.runFrames(15);  // frames 0 to 14, off the stage during 11 to 14
    scene->addChild(armature.get());
    runner.runFrames(25);  // frame 15 sends what frame 10 still owed; the movement lost 4 frames
    // The late event still reports movement frame 10, since only the leading number follows the
    // clock. The end falls on 34, which is 30 plus the 4 frames spent off the stage.
    EXPECT_EQ(recorder.lines(), (Lines{"0 start tick", "0 begin@0", "10 to_fly@10", "15 second@10",
                                       "34 end@30", "34 complete tick"}));
}

TEST_F(ArmatureTimeline, AHandlerReplacedFromInsideTakesTheNextEvent) {
    Armature* armature = addArmature("clock");
    EventRecorder recorder;
    // Each first handler replaces itself and then goes on using what it captured, as handlers
    // that hand over to the next stage do: the call must outlive the handler's replacement.
    armature->setMovementHandler([&recorder, tag = std::string("A ")](Armature* self, MovementEvent,
                                                                      const std::string& movement) {
        // With the handler cleared here, the completion at frame 30 leaves no line, which is why
        // the expected list has no complete.
        self->setMovementHandler(nullptr);
        recorder.record(tag + "start " + movement);
    });
    armature->setFrameEventHandler(
        [&recorder, tag = std::string("A ")](Armature* self, const std::string& event, int frame) {
            // The new handler must already serve the second event of this same frame: to_fly is
            // recorded with "A " and second with "B ", both on frame 10.
            if (event == "to_fly") self->setFrameEventHandler(recorder.frameHandler("B ", nullptr));
            recorder.record(tag + event + "@" + std::to_string(frame));
        });
    recorder.restart();
    armature->play("tick");
    runner.runFrames(40);
    EXPECT_EQ(recorder.lines(), (Lines{"0 A start tick", "0 A begin@0", "10 A to_fly@10",
                                       "10 B second@10", "30 B end@30"}));
}

TEST_F(ArmatureTimeline, PlayingFromInsideAnEventStartsOnTheNextFrame) {
    Armature* armature = addArmature("clock");
    EventRecorder recorder;
    // Limits the replay to one. The replayed "tick" reaches to_fly and plays "spin" again, whose
    // completion would otherwise start another round of the same.
    int restarts = 0;
    armature->setMovementHandler(
        recorder.movementHandler("", [&restarts](Armature* self, MovementEvent event) {
            // The complete of "spin" played once replays "tick" one time.
            if (event == MovementEvent::Complete && self->currentMovement() == "spin" &&
                restarts++ == 0) {
                self->play("tick");
            }
        }));
    armature->setFrameEventHandler(
        recorder.frameHandler("", [](Armature* self, const std::string& event) {
            if (event == "to_fly") self->play("spin", Looping::Once);  // "second" never comes
        }));
    recorder.restart();
    armature->play("tick");
    // Frames 0 to 31: "tick" is cut off at 10, "spin" starts on 11 and completes on 11 + 20 = 31.
    runner.runFrames(32);
    EXPECT_EQ(recorder.lines(),
              (Lines{"0 start tick", "0 begin@0", "10 to_fly@10", "11 start spin", "11 first@0",
                     "16 half@5", "31 last@20", "31 complete spin"}));
    runner.runFrames(11);
    // The replayed "tick" starts on 32 and reaches to_fly on 42. The "spin" that this event plays
    // would begin on 43, which has not run yet.
    EXPECT_EQ(recorder.lines().back(), "42 to_fly@10");
    // Index 8 is the first line after the eight checked above.
    EXPECT_EQ(recorder.lines()[8], "32 start tick");
}

TEST_F(ArmatureTimeline, StopFromInsideAnEventEndsTheFrame) {
    Armature* armature = addArmature("clock");
    EventRecorder recorder;
    armature->setMovementHandler(recorder.movementHandler("", nullptr));
    armature->setFrameEventHandler(
        recorder.frameHandler("", [](Armature* self, const std::string& event) {
            if (event == "to_fly") self->stop();
        }));
    recorder.restart();
    armature->play("tick");
    runner.runFrames(40);
    // Stopping drops the second event due on the same frame, and a stopped movement sends no
    // complete.
    EXPECT_EQ(recorder.lines(), (Lines{"0 start tick", "0 begin@0", "10 to_fly@10"}));
    EXPECT_FALSE(armature->isPlaying());
}

TEST_F(ArmatureTimeline, AnArmatureKeepsItsDataWhenTheStoreForgetsIt) {
    Armature* armature = addArmature("clock");
    EventRecorder recorder;
    recorder.listen(armature);
    recorder.restart();
    armature->play("tick");
    // The store is emptied before the first frame runs, so every event below comes from data the
    // armature holds on to itself.
    ArmatureStore::shared().removeAll();
    runner.runFrames(31);
    EXPECT_EQ(recorder.lines().back(), "30 complete tick");
}

}  // namespace
}  // namespace engine::test
