// What the test command's leak verdicts rest on, as a bare ctest runs the program (no LSAN_OPTIONS): the
// text libraries' process-wide caches are suppressed (tests/lsan.supp, compiled into every test
// program); a leak of our own is still found.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <sanitizer/lsan_interface.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {

// Lays out and measures a line as the app's text engine does, which fills the font libraries' caches.
int measuredWidth(const char* text) {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC 15");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
    return width;
}

TEST(LeakSanitizerTest, TheTextLibrariesCachesPassTheLeakCheck) {
    if (!QUILLORA_SANITIZED) GTEST_SKIP() << "built without the sanitizers";
    EXPECT_GT(measuredWidth("知识点练习 Practice"), 0);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}

TEST(LeakSanitizerTest, ALeakOfOurOwnIsStillFound) {
    if (!QUILLORA_SANITIZED) GTEST_SKIP() << "built without the sanitizers";
    // The block's address is kept only disguised, so the checker sees no pointer to it; made on a thread
    // that has ended, so no register or stack slot of this one still holds it.
    constexpr std::uintptr_t kDisguise = 0x5a5a5a5a5a5a5a5a;
    std::uintptr_t disguised = 0;
    std::thread([&disguised] { disguised = std::bit_cast<std::uintptr_t>(std::malloc(4096)) ^ kDisguise; }).join();
    EXPECT_NE(__lsan_do_recoverable_leak_check(), 0);
    std::free(std::bit_cast<void*>(disguised ^ kDisguise));
}

}  // namespace
