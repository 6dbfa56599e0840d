#pragma once
// A screen that shows question pages (the practice screen, the timed test, later the analysis pager):
// the page pieces measure with the app's one measurer, at the main screen's width, in this screen's view.
#include "platform/ui/ViewController.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

class QuestionScreen : public ViewController, public QuestionPageHost {
public:
    const TextMeasurer& pageMeasurer() const override;
    double pageScreenWidth() const override;
    // The width of this screen's view (the main screen's before it is built).
    double pageViewWidth() const override;
};
