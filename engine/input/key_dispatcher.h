#pragma once
// The back and menu keys, delivered to every handler that enabled them, newest first.
// Handlers may be added or removed from inside a key callback.

#include <memory>
#include <vector>

namespace engine {

class Ref;

enum class Key { Back, Menu };

class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual void onBackKey() {}
    virtual void onMenuKey() {}
};

class KeyDispatcher {
public:
    void add(KeyHandler* handler, Ref* owner = nullptr);
    void remove(KeyHandler* handler);
    bool contains(const KeyHandler* handler) const;
    void dispatch(Key key);

private:
    struct Entry {
        KeyHandler* handler;
        Ref* owner;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
