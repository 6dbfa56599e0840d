#include "review/ReviewScreens.h"

#include <memory>

#include "review/ReviewScreenOpener.h"

void registerReviewScreens() { ReviewOpener::install(std::make_shared<ReviewScreenOpener>()); }
