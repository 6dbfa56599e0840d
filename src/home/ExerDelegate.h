#pragma once
// Told when the practise button of a chapter row is tapped.

#include <memory>
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
}

class ExerDelegate {
public:
    virtual ~ExerDelegate() = default;
    virtual void exerAction(const std::shared_ptr<Button>& button) = 0;
};
