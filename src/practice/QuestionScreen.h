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

    // The swiping pagers' (practice, answer analysis) shared measures: the bottom bar, the pause before a
    // page's neighbours are built, the bars' fade.
    static constexpr double kBottomBarHeight = 49;
    static constexpr double kPageBuildDelay = 0.1;
    static constexpr double kBarFade = 0.3;
};
