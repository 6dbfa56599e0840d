#pragma once
// What the launch chooser needs of the intro overlay, which the home shell builds: paged pictures laid
// over everything on the key window.

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class IntroPages {
public:
    virtual ~IntroPages() = default;
    // Builds the pages and shows them at once. `whetherLocation` true: `pages` names bundle pictures
    // (the first-launch guide); false: `pages` holds a template's page records ({img, btn}).
    virtual void needShowPageWithArray(const Value& pages, bool whetherLocation) = 0;
};
