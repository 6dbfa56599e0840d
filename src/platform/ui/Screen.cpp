#include "platform/ui/Screen.h"

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::reset() {
    size_ = Size{320, 568};
    scale_ = 2;
}
