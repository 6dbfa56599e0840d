#pragma once
// A pasteboard that keeps its text in memory and hands it back on a later run-loop turn, as a desktop's
// clipboard does; installed as the general pasteboard (and carets shown) for the life of a Host.

#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

class MemoryPasteboard : public Pasteboard {
public:
    void readText(std::function<void(const std::string& text)> done) override {
        ++reads;
        RunLoop::main().post([done = std::move(done), text = text] { done(text); });
    }
    void writeText(const std::string& written) override {
        text = written;
        ++writes;
    }

    std::string text;
    int reads = 0;
    int writes = 0;

    // What a desktop host does while it runs: a clipboard, and carets.
    class Host {
    public:
        explicit Host(std::shared_ptr<MemoryPasteboard> pasteboard) {
            Pasteboard::setGeneral(std::move(pasteboard));
            TextField::setCaretsShown(true);
        }
        ~Host() {
            TextField::setCaretsShown(false);
            Pasteboard::setGeneral(nullptr);
        }
        Host(const Host&) = delete;
        Host& operator=(const Host&) = delete;
    };
};
