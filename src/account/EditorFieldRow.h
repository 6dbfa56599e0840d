#pragma once
// One row of the profile editors' forms: a full-width text field with its caption on the left and a thin
// underline that takes the theme's colour while its field is being edited. Return ends the editing.

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
class TextField;
class View;
}  // namespace platform

class EditorFieldRow {
public:
    static constexpr double kInset = 15;
    static constexpr double kHeight = 40;
    static constexpr double kUnderlineHeight = 0.5;

    // Adds the row to `parent` with the field's top at `top` and its underline `underlineGap` below the
    // field.
    EditorFieldRow(View& parent, double top, const std::string& caption, double captionWidth,
                   const std::string& placeholder, double underlineGap = 1);

    const std::shared_ptr<TextField>& field() const { return field_; }
    const std::shared_ptr<View>& underline() const { return underline_; }
    // The bottom of the underline.
    double bottom() const;

private:
    std::shared_ptr<TextField> field_;
    std::shared_ptr<View> underline_;
};
