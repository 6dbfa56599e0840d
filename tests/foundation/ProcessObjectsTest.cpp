#include "platform/foundation/ProcessObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/UsingPlatform.h"

namespace {

std::vector<std::string> ended;

struct Older {
    ~Older() { ended.push_back("older"); }
    int value = 0;
};

// Asks for the older object while it ends, as a screen's overlay asks the application on the way out.
struct Newer {
    Newer() { ProcessObjects::get<Older>(); }
    ~Newer() {
        ended.push_back("newer");
        ProcessObjects::get<Older>().value = 7;
    }
};

TEST(ProcessObjectsTest, ObjectsAreMadeOnceAndEndNewestFirstThenAreMadeAfresh) {
    ended.clear();
    ProcessObjects::get<Older>().value = 3;
    ProcessObjects::get<Newer>();
    EXPECT_EQ(&ProcessObjects::get<Older>(), &ProcessObjects::get<Older>());
    EXPECT_EQ(ProcessObjects::get<Older>().value, 3);

    ProcessObjects::clear();
    // The newer one found the older one still there; nothing was made again behind it.
    EXPECT_EQ(ended, (std::vector<std::string>{"newer", "older"}));
    EXPECT_EQ(ProcessObjects::get<Older>().value, 0);
    ProcessObjects::clear();
}

}  // namespace
