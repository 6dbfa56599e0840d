#pragma once
// A key of the keyboard as the window hands it to the first responder: typed text, backspace or return,
// or the desktop's paste and copy keys.

#include <string>

namespace platform {

struct KeyEvent {
    enum class Kind { Text, Backspace, Return, Paste, Copy };

    Kind kind = Kind::Text;
    std::string text;  // Text only

    static KeyEvent typed(std::string text) { return KeyEvent{Kind::Text, std::move(text)}; }
    static KeyEvent backspace() { return KeyEvent{Kind::Backspace, {}}; }
    static KeyEvent returnKey() { return KeyEvent{Kind::Return, {}}; }
    static KeyEvent paste() { return KeyEvent{Kind::Paste, {}}; }
    static KeyEvent copy() { return KeyEvent{Kind::Copy, {}}; }
};

}  // namespace platform
