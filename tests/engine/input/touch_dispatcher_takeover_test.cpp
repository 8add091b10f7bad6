// A claimer taking a touch over from the others, as a scrolling table does once a finger drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch_dispatcher.h"

namespace engine {
namespace {

// Claims each touch it is offered and can take the touch over from inside its own move callback,
// after logging the move. The dispatcher pointer must be set before takeOverOnMove is turned on,
// because it is used without a null check.
class Recorder : public TouchHandler {
public:
    Recorder(std::string name, std::vector<std::string>& heard)
        : name_(std::move(name)), heard_(heard) {}
    bool onTouchBegan(const Touch&) override {
        heard_.push_back(name_ + ":began");
        return true;
    }
    void onTouchMoved(const Touch& touch) override {
        heard_.push_back(name_ + ":moved");
        if (takeOverOnMove) dispatcher->takeOver(this, touch.id);
    }
    void onTouchEnded(const Touch&) override { heard_.push_back(name_ + ":ended"); }
    void onTouchCancelled(const Touch&) override { heard_.push_back(name_ + ":cancelled"); }

    bool takeOverOnMove = false;
    TouchDispatcher* dispatcher = nullptr;

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

// One row of the table: which of the two handlers takes over, and the full journal expected for a
// touch with two moves.
struct Case {
    const char* what;
    bool firstTakesOver;
    bool secondTakesOver;
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Failure messages then show the description instead of the raw contents.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class TakeOverTest : public ::testing::TestWithParam<Case> {};

TEST_P(TakeOverTest, TheOthersAreCancelledAndHearNothingMore) {
    const Case& c = GetParam();
    TouchDispatcher dispatcher;
    std::vector<std::string> heard;
    Recorder first("first", heard), second("second", heard);
    first.dispatcher = second.dispatcher = &dispatcher;
    first.takeOverOnMove = c.firstTakesOver;
    second.takeOverOnMove = c.secondTakesOver;
    // Neither the order nor the flags are incidental: the one at 0 hears each phase before the one
    // at 20, and because it does not swallow, both become claimers of the same touch.
    dispatcher.add(&first, 0, false);
    dispatcher.add(&second, 20, true);

    dispatcher.dispatch(TouchPhase::Began, 0, {0, 0});
    // The first move triggers the takeover, and the second shows that the loser stays silent while
    // the winner goes on. The winner asks again on that second move, which cancels nobody twice.
    dispatcher.dispatch(TouchPhase::Moved, 0, {0, 30});
    dispatcher.dispatch(TouchPhase::Moved, 0, {0, 40});
    dispatcher.dispatch(TouchPhase::Ended, 0, {0, 40});
    EXPECT_EQ(heard, c.heard);

    // The next touch is shared again.
    heard.clear();
    first.takeOverOnMove = second.takeOverOnMove = false;
    dispatcher.dispatch(TouchPhase::Began, 0, {0, 0});
    dispatcher.dispatch(TouchPhase::Ended, 0, {0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"first:began", "second:began", "first:ended",
                                               "second:ended"}));
}

// When the later handler takes over, the first has already logged the same move, so its "moved" is
// followed by "cancelled". The tests are named by index because the descriptions contain spaces,
// which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, TakeOverTest,
    ::testing::Values(
        Case{"nobody takes over",
             false,
             false,
             {"first:began", "second:began", "first:moved", "second:moved", "first:moved",
              "second:moved", "first:ended", "second:ended"}},
        // The later handler does not get the move during which the first took the touch over.
        Case{"the first handler takes over",
             true,
             false,
             {"first:began", "second:began", "first:moved", "second:cancelled", "first:moved",
              "first:ended"}},
        Case{"the later handler takes over",
             false,
             true,
             {"first:began", "second:began", "first:moved", "second:moved", "first:cancelled",
              "second:moved", "second:ended"}}),
    [](const auto& info) { return std::to_string(info.index); });

// The stranger was never added, and touch 7 never began. Both requests are ignored without a
// cancel, so the claimer still gets the end of touch 0.
TEST(TakeOver, ByAHandlerThatDidNotClaimChangesNothing) {
    TouchDispatcher dispatcher;
    std::vector<std::string> heard;
    Recorder claimer("claimer", heard);
    dispatcher.add(&claimer, 0, false);
    Recorder stranger("stranger", heard);
    dispatcher.dispatch(TouchPhase::Began, 0, {0, 0});
    dispatcher.takeOver(&stranger, 0);
    dispatcher.takeOver(&claimer, 7);  // no such touch
    dispatcher.dispatch(TouchPhase::Ended, 0, {0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"claimer:began", "claimer:ended"}));
}

}  // namespace
}  // namespace engine
