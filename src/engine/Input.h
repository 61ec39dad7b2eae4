// Input: the one pointer (mouse and touch alike) in canvas coordinates. The
// platform, or an automation script, feeds presses and releases; the engine turns a
// press and release on the same control into that control's operation.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace eng {

struct PointerEvent {
    enum class Kind { Press, Move, Release, Wheel } kind;
    Vec2 position;   // canvas units
    float wheel = 0;  // lines scrolled, for Wheel
};

// The keys of a desk: the platform turns the keyboard into these.
enum class Key {
    Back,        // Esc: close what is on top
    Confirm,     // Enter, Space: the dialog's default answer
    Mute,        // M
    Screenshot,  // F12
};

class Input {
public:
    void Push(PointerEvent e) { queue_.push_back(e); }
    void Push(Key k) { keys_.push_back(k); }

    // Whether the pointer went down during the current frame.
    bool PressedThisFrame() const { return pressedThisFrame_; }
    bool Held() const { return held_; }
    Vec2 Position() const { return position_; }

    // Used by the engine at the start of each frame.
    std::vector<PointerEvent> TakeEvents();
    std::vector<Key> TakeKeys()
    {
        std::vector<Key> out;
        out.swap(keys_);
        return out;
    }
    void BeginFrame() { pressedThisFrame_ = false; }
    void NotePress(Vec2 p)
    {
        pressedThisFrame_ = true;
        held_ = true;
        position_ = p;
    }
    void NoteMove(Vec2 p) { position_ = p; }
    void NoteRelease(Vec2 p)
    {
        held_ = false;
        position_ = p;
    }

private:
    std::vector<PointerEvent> queue_;
    std::vector<Key> keys_;
    bool pressedThisFrame_ = false;
    bool held_ = false;
    Vec2 position_{};
};

}  // namespace eng
