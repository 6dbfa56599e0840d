#pragma once
// What a screen may say about the editing of a text view. Every method has the phone's default.

#include <string>

#include "platform/text/TextRange.h"

namespace platform {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& /*view*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*view*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*view*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*view*/) {}
    // `range` is in UTF-16 units of the current text.
    virtual bool textViewShouldChangeText(TextView& /*view*/, TextRange /*range*/, const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(TextView& /*view*/) {}
};

}  // namespace platform
