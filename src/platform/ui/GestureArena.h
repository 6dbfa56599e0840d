#pragma once
// The gesture recognizers deciding on one sequence of touches, from the first finger down to the last
// finger up. The first of them to recognize wins: every other one still undecided fails, and the window
// hears of the winner so that it can cancel the touches of the views under it.

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GestureRecognizer;

class GestureArena {
public:
    void add(const std::shared_ptr<GestureRecognizer>& recognizer);
    bool contains(const GestureRecognizer& recognizer) const;
    // Called by a recognizer as it recognizes.
    void recognized(GestureRecognizer& winner);

    std::function<void(GestureRecognizer& winner)> on_recognized;

private:
    std::vector<std::weak_ptr<GestureRecognizer>> members_;
};

}  // namespace platform
