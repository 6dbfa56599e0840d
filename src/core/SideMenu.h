#pragma once
// What the core needs of the side menu, which the home shell builds: it shows itself over the current
// screen, again and again on the one kept instance.

class SideMenu {
public:
    virtual ~SideMenu() = default;
    virtual void showView() = 0;
};
