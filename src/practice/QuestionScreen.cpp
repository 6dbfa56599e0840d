#include "practice/QuestionScreen.h"

#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

const TextMeasurer& QuestionScreen::pageMeasurer() const { return TextMeasurer::shared(); }

double QuestionScreen::pageScreenWidth() const { return Screen::main().bounds().width(); }

double QuestionScreen::pageViewWidth() const {
    const auto& view = viewIfLoaded();
    return view ? view->bounds().width() : pageScreenWidth();
}
