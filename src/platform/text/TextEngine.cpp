#include "platform/text/TextEngine.h"

#include <cmath>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace platform {

namespace {

bool followsDesktopFonts = false;

// The app draws in one family, so it needs the system's font folders and their caches, not the
// desktop's hundred-odd rule files (aliases, per-font tweaks), whose parsing was a third of the work of
// a launch. Hinting is the context's own (none), so the rules would not change a pixel of our text.
// Fallbacks for characters the family lacks are OpenType and TrueType outlines: bitmap fonts are left
// out as the desktop leaves them out, and Type 1 fonts (PostScript clones of Latin faces) too, since
// every fallback list is sorted over all fonts at the first text of each style.
constexpr const char* kAppFontConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
      <pattern><patelt name="fontformat"><string>Type 1</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

// Makes the app's configuration fontconfig's current one, before anything initialises the default;
// if it cannot be read or its fonts cannot be listed, the default stays.
void installAppFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return;
    const auto* text = reinterpret_cast<const FcChar8*>(kAppFontConfiguration);
    if (FcConfigParseAndLoadFromMemory(config, text, FcTrue) && FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config);  // takes its own reference
    }
    FcConfigDestroy(config);
}

}  // namespace

void TextEngine::followDesktopFonts() { followsDesktopFonts = true; }

PangoContext* TextEngine::context() {
    static PangoContext* const shared = [] {
        if (!followsDesktopFonts) installAppFontConfiguration();
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* ctx = pango_font_map_create_context(map);
        g_object_unref(map);  // the context keeps it
        pango_cairo_context_set_resolution(ctx, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(ctx, FALSE);
        return ctx;
    }();
    return shared;
}

PangoFontDescription* TextEngine::newFontDescription(const Font& font) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.family.c_str());
    pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    double points = std::isfinite(font.pointSize) ? std::fmax(0.0, std::fmin(font.pointSize, 10000.0)) : 0.0;
    pango_font_description_set_size(desc, static_cast<gint>(std::lround(points * PANGO_SCALE)));
    return desc;
}

}  // namespace platform
