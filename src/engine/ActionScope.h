// ActionScope: every dispatch of game code (a tap's operation, a hook, a routine's
// step, a delayed call) is one action of the game, so the groups it saves reach the
// file in one commit. The engine and its scheduler open one around each dispatch.
#pragma once

#include <exception>
#include <string>

#include "engine/PrefStore.h"

namespace eng {

class ActionScope {
public:
    // Begins an action on the store (nullptr: no store, nothing to commit).
    explicit ActionScope(PrefStore* store) : store_(store)
    {
        if (store_) store_->BeginAction();
    }
    // Ends the action, committing what it saved.
    ~ActionScope()
    {
        if (store_) store_->EndAction();
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    PrefStore* store_;
};

// The words a failure that escaped game code carries, for the log.
inline std::string DescribeFailure(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "an unknown failure";
    }
}

}  // namespace eng
