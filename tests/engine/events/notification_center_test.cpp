#include "engine/events/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {
namespace {

// An observer that, like a layer leaving the stage, drops its observations when it goes.
class Listener : public Ref {
public:
    explicit Listener(NotificationCenter& center) : center_(center) {}
    ~Listener() override { center_.removeAllObservers(this); }

private:
    NotificationCenter& center_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Observes `name` for `target`, logging "<label>" each time it hears a post.
    void listen(Ref* target, const std::string& name, const std::string& label,
                Ref* object = nullptr) {
        center.addObserver(
            target, name, [this, label](Ref*) { heard.push_back(label); }, object);
    }

    NotificationCenter center;
    Listener a{center}, b{center}, c{center};
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInOrderOfAdding) {
    listen(&b, "shop_close_msg", "b");
    listen(&a, "shop_close_msg", "a");
    listen(&c, "set_close_msg", "c");
    center.post("shop_close_msg");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotificationCenterTest, ObjectFilterAndThePostedObject) {
    Listener marker{center}, other{center};
    std::vector<Ref*> received;
    center.addObserver(&a, "shop_099_msg", [&](Ref* object) { received.push_back(object); });
    listen(&b, "shop_099_msg", "only-marker", &marker);

    center.post("shop_099_msg");           // the credit: no object
    center.post("shop_099_msg", &marker);  // the shop closing
    center.post("shop_099_msg", &other);

    EXPECT_EQ(received, (std::vector<Ref*>{nullptr, &marker, &other}));
    EXPECT_EQ(heard, (std::vector<std::string>{"only-marker"}));
}

TEST_F(NotificationCenterTest, AddingAgainReplacesAndRemovalIsByTargetAndName) {
    listen(&a, "m", "a-first");
    listen(&a, "m", "a-second");
    listen(&a, "n", "a-n");
    listen(&b, "m", "b");
    EXPECT_EQ(center.observationCount(), 3u);

    center.removeObserver(&a, "n");
    center.removeObserver(&c, "m");  // nothing of c's: no effect on the others
    center.post("m");
    center.post("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a-second", "b"}));

    center.removeAllObservers(&a);
    EXPECT_FALSE(center.isObserving(&a, "m"));
    EXPECT_TRUE(center.isObserving(&b, "m"));
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfDuringAPostLeavesTheOthers) {
    listen(&a, "m", "a");
    center.addObserver(&b, "m", [&](Ref*) {
        heard.push_back("b");
        center.removeObserver(&b, "m");
    });
    listen(&c, "m", "c");
    center.post("m");
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedByAnEarlierOneIsNotCalled) {
    center.addObserver(&a, "m", [&](Ref*) {
        heard.push_back("a");
        center.removeObserver(&b, "m");
    });
    listen(&b, "m", "b");
    listen(&c, "m", "c");
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsFromTheNextPost) {
    center.addObserver(&a, "m", [&](Ref*) {
        heard.push_back("a");
        if (!center.isObserving(&b, "m")) listen(&b, "m", "b");
    });
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, ReplacingItselfDuringAPostIsNotCalledTwice) {
    center.addObserver(&a, "m", [&](Ref*) {
        heard.push_back("old");
        listen(&a, "m", "new");
    });
    center.post("m");
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"old", "new"}));
}

// A callback that destroys another target (its node left the tree and was freed) must not reach
// the freed target's observation; run under AddressSanitizer this is a use-after-free otherwise.
TEST_F(NotificationCenterTest, TargetDestroyedDuringAPostIsSkipped) {
    auto* doomed = new Listener(center);
    center.addObserver(&a, "m", [&](Ref*) {
        heard.push_back("a");
        doomed->release();
    });
    center.addObserver(doomed, "m", [&](Ref*) { heard.push_back("doomed"); });
    listen(&b, "m", "b");
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(center.observationCount(), 2u);
}

// A receiver that drops the last outside reference to itself keeps living until its callback
// returns, so the rest of the callback can still use it.
TEST_F(NotificationCenterTest, TargetReleasingItselfLivesUntilItsCallbackEnds) {
    auto* self = new Listener(center);
    center.addObserver(self, "m", [&, self](Ref*) {
        self->release();
        heard.push_back(std::to_string(self->referenceCount()));
    });
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"1"}));
    EXPECT_EQ(center.observationCount(), 0u);  // its destructor removed it after the call
}

TEST_F(NotificationCenterTest, RemovingEverythingFromInsideAPost) {
    center.addObserver(&a, "m", [&](Ref*) {
        heard.push_back("a");
        center.removeAllObservers(&a);
        center.removeAllObservers(&b);
        center.removeAllObservers(&c);
    });
    listen(&b, "m", "b");
    listen(&c, "m", "c");
    center.post("m");
    center.post("m");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_EQ(center.observationCount(), 0u);
}

TEST_F(NotificationCenterTest, PostFromInsideAPostReachesTheCurrentObservers) {
    center.addObserver(&a, "outer", [&](Ref*) {
        heard.push_back("outer");
        center.post("inner");
    });
    listen(&b, "inner", "inner");
    center.post("outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace engine
