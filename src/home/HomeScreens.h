#pragma once
// Puts the home shell's screens into the core's screen registry: the tab bar "CustomViewController",
// the side menu, the intro pages, home ("ViewController", the root of the first tab), the guides tab
// ("GuideViewController", the root of the third), the news pager "CustSegmentViewController" and its page
// "NewsViewController" (input "api_key"), which no screen opens, the about screen ("AboutViewController",
// input dataDic) and the recommend screen ("ShareViewController", input userInfo). The other tabs' roots
// ("TestViewController", "tempPersonalViewController") are the catalogue's and the account screens'.
// Call it at start-up.

void registerHomeScreens();
