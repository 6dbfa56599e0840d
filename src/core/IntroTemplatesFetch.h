#pragma once
// The side fetch of the launch: `get_intropage_templates`, the intro and advert templates, kept in the
// `intropage` file with their version in the user default `intr_updatetime`. Only an "updated" reply
// changes anything; every other outcome is ignored (no banner, no notification).

#include <string>
#include <vector>

class IntroTemplatesFetch {
public:
    static constexpr const char* kFunction = "get_intropage_templates";
    static constexpr const char* kVersionKey = "intr_updatetime";

    // Sends {mobile_model, updatetime}. On "updated" the record is stored, its version remembered (only
    // once the file is written), and the page images of the stored record fetched ahead.
    static void getIntropageTemplates();

    // The `img` of every page of every template of the stored record, in list order.
    static std::vector<std::string> getNeedDownloadImageArray();
    static void downloadImagesWithArray(const std::vector<std::string>& urls);
};
