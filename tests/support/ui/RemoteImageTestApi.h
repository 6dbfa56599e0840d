#pragma once
// What tests need of the picture loader beyond loading: decodes held on the worker until a test lets
// them go, so a test can use a screen while its pictures are being decoded.
//
//   RemoteImageTestApi::HeldDecodes held;   // from now on every decode waits on its worker
//   ... runUntil([&] { return held.waiting() == 1; }); tap, navigate ...
//   held.release();                         // (also when `held` ends)

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/RemoteImage.h"

namespace platform {

class RemoteImageTestApi {
public:
    class HeldDecodes {
    public:
        HeldDecodes() {
            RemoteImage::setDecoder(std::make_unique<PictureDecoder>(RemoteImage::memory(), RunLoop::main(),
                                                                     [gate = gate_](std::string_view bytes) {
                                                                         gate->pass();
                                                                         return Image::fromData(bytes);
                                                                     }));
        }
        ~HeldDecodes() { release(); }
        HeldDecodes(const HeldDecodes&) = delete;
        HeldDecodes& operator=(const HeldDecodes&) = delete;

        // Decodes that have reached their worker and wait there.
        int waiting() const { return gate_->count(gate_->held); }
        // Decodes started since the hold began.
        int started() const { return gate_->count(gate_->passed); }
        void release() { gate_->open(); }

    private:
        struct Gate {
            std::mutex mutex;
            std::condition_variable opened;
            bool isOpen = false;
            int held = 0;
            int passed = 0;

            void pass() {
                std::unique_lock lock(mutex);
                ++passed;
                ++held;
                opened.wait(lock, [this] { return isOpen; });
                --held;
            }
            void open() {
                {
                    std::lock_guard lock(mutex);
                    isOpen = true;
                }
                opened.notify_all();
            }
            int count(const int& tally) {
                std::lock_guard lock(mutex);
                return tally;
            }
        };
        std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    };
};

}  // namespace platform
