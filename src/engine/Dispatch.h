// Dispatch: how the engine's parts run game code. Each run is one action of the
// game (what it saves reaches the file in one commit, see ActionScope),
// components it attached wake before it ends, and a failure that escapes it is
// logged and told to the game without stopping the frame. The engine is the one
// dispatch; its pointer input and its scheduler are given it, so they never see
// the engine itself.
#pragma once

#include <functional>
#include <string>

namespace eng {

class PrefStore;

class Dispatch {
public:
    virtual ~Dispatch() = default;

    // Runs fn as one action, logging a failure that escapes it under `where`; false when it failed.
    virtual bool Guard(const std::string& where, const std::function<void()>& fn) = 0;
    // The store whose actions game code runs in (nullptr: no save).
    virtual PrefStore* ActionStore() = 0;
    // Wakes the components attached since the last call.
    virtual void AwakePending() = 0;
    // Logs a failure of game code and tells the game, taking back what its action wrote.
    virtual void Fail(const std::string& what) = 0;
};

}  // namespace eng
