#pragma once
// Told when the practise button of a sub-point row is tapped.

#include <memory>
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
}

class DetailExerDelegate {
public:
    virtual ~DetailExerDelegate() = default;
    virtual void detailExerAction(const std::shared_ptr<Button>& button) = 0;
};
