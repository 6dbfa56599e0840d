/*
 * Checks that TextEngine's Pango context resolves Font::system(15) to a font whose fontconfig
 * family equals the requested family. It also requires that the current fontconfig configuration
 * lists no configuration files. The test owns the loaded PangoFont and releases it with
 * g_object_unref.
 */
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>

#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextEngine.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(TextEngineTest, TheAppsOwnFontConfigurationFindsItsFamilyWithoutTheDesktopsRuleFiles) {
    PangoFontDescription* description = TextEngine::newFontDescription(Font::system(15));
    PangoFont* font = pango_context_load_font(TextEngine::context(), description);
    pango_font_description_free(description);
    ASSERT_NE(font, nullptr);

    FcConfig* config = FcConfigGetCurrent();
    FcStrList* files = FcConfigGetConfigFiles(config);
    // A null result on the first FcStrListNext call means the list of files is empty.
    EXPECT_EQ(FcStrListNext(files), nullptr) << "the configuration is the app's own, read from no file";
    FcStrListDone(files);

    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(family)), Font::system(15).family);
    g_object_unref(font);
}

}  // namespace
