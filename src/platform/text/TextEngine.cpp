#include "platform/text/TextEngine.h"

#include <cmath>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace platform {

PangoContext* TextEngine::context() {
    static PangoContext* const shared = [] {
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
