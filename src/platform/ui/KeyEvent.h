#pragma once
// A key of the keyboard as the window hands it to the first responder: typed text, backspace or return.

#include <string>

namespace platform {

struct KeyEvent {
    enum class Kind { Text, Backspace, Return };

    Kind kind = Kind::Text;
    std::string text;  // Text only

    static KeyEvent typed(std::string text) { return KeyEvent{Kind::Text, std::move(text)}; }
    static KeyEvent backspace() { return KeyEvent{Kind::Backspace, {}}; }
    static KeyEvent returnKey() { return KeyEvent{Kind::Return, {}}; }
};

}  // namespace platform
