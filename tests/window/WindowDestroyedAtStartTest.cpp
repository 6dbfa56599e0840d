// A window destroyed by another X client just after it shows, while the start-up chain and the intro
// pages draw their first frames, ends the app as a close: status 0, nothing on the terminal.

#include "tests/window/WindowProcessTest.h"

namespace {

// A ctest entry of its own: its ten launches take minutes on a loaded machine.
class WindowDestroyedAtStartTest : public WindowProcessTest {};

TEST_F(WindowDestroyedAtStartTest, AWindowDestroyedJustAfterItShowsEndsTheAppAsACloseEveryTime) {
    serve();
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());
    // A first launch: the start-up chain and the intro pages, while the window's first frames are drawn.
    expectEachDestroyEndsAsAClose(small.display(), 10, [](XAppWindow&) { return true; });
}

}  // namespace
