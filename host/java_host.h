#pragma once
// The desktop's Java host: our own stand-in of the phone's host classes (host/java), run in a
// Java VM that the program starts, so that the game's calls to the host go through the real JNI
// path and its videos and purchases report back from Java threads, as on a phone.
//
// Start it after the game's start-up and before the first frame; stop it (or let it go) before
// the game goes away. One per process.

#include <string>
#include <vector>

namespace host {

class JavaHost {
public:
    // Whether `--host java` can work here: the build has the host classes and the Java VM
    // library is where the build found it.
    static bool available();

    JavaHost() = default;
    ~JavaHost() { stop(); }
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    // Starts the VM with the host classes and the system properties `properties` ("KEY=VALUE"),
    // hands the VM to the game through the library's load hook and binds the host class's native
    // methods to the game's entry points. False, with `error`, when any step fails; the game then
    // runs without a host.
    bool start(const std::vector<std::string>& properties, std::string& error);
    // The host stops calling back (a video under way finishes its report first) and the game's
    // calls stop reaching Java. The VM itself stays until the process ends.
    void stop();
    bool isRunning() const { return running_; }

private:
    bool running_ = false;
};

// A property "KEY=VALUE" as `--host-prop` takes it: a key of letters, digits, '.', '_' and '-',
// and any value. False, with `error`, otherwise.
bool CheckHostProperty(const std::string& property, std::string& error);

}  // namespace host
