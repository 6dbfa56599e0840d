#pragma once
// Where copied text goes and pasted text comes from. The phone's screen in scripted mode and the tests
// has none; a host with a real clipboard (the desktop window) installs its own while it runs, so text
// inputs copy and paste through this small interface and know nothing of the desktop's toolkit.
//
// A desktop may also have a selection that its middle button pastes: a second pasteboard, installed
// only where the desktop has one and pastes it that way.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // The text it holds ("" when none), handed to `done` on a later turn of the main run loop.
    virtual void readText(std::function<void(const std::string& text)> done) = 0;
    virtual void writeText(const std::string& text) = 0;

    // The clipboard of copy and paste; null when the host has none.
    static std::shared_ptr<Pasteboard> general();
    static void setGeneral(std::shared_ptr<Pasteboard> pasteboard);
    // The desktop's selection of the middle button; null where there is none.
    static std::shared_ptr<Pasteboard> selection();
    static void setSelection(std::shared_ptr<Pasteboard> pasteboard);
};

}  // namespace platform
