#pragma once
// Told when the practise button of a knowledge-point row (home's chapter rows, the knowledge-point page's
// sub-point rows) is tapped; the screen finds the row with PointRowCell::rowOfButton.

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
