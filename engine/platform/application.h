#pragma once
// The application the engine drives: told when launching has finished, when it goes to the
// background and when it comes back; its destruction is the exit. The runners (headless from
// code, the SDL window from its window events, a phone's host from its activity) tell the one
// current application.
//
// Careful: only one application is current at a time; making a second replaces the first as
// the current one until the second is destroyed.

namespace engine {

class Application {
public:
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being driven, or null.
    static Application* current();

    // False when the application cannot run.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;

    bool inBackground() const { return inBackground_; }

    // What a runner calls. Repeated calls of the same kind do nothing, so a runner may report
    // every window event that means "hidden" without counting them.
    void enterBackground();
    void enterForeground();

protected:
    Application();

private:
    Application* former_ = nullptr;
    bool inBackground_ = false;
};

}  // namespace engine
