// A long note in the note editor's text view (320 points wide, a 504-point frame, font 16), for notes of
// 5,000 and 20,000 Chinese characters in paragraphs: a frame painted at scale 2 after scrolling one frame
// further, a key typed at the end, and the whole note pasted into an empty view. Each row is the time of
// one operation on the main thread.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "bench/SampleChinese.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Painter.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 504;
constexpr double kScale = 2;

// Paragraphs of 40 to 300 characters, as a long note is written.
std::string note(int characters) {
    std::string text;
    int seed = 0;
    while (characters > 0) {
        const int length = std::min(characters, 40 + (seed * 97) % 261);
        if (!text.empty()) text += "\n";
        text += sampleChinese(seed++, length);
        characters -= length;
    }
    return text;
}

class HeldPasteboard : public Pasteboard {
public:
    void readText(std::function<void(const std::string& text)> done) override {
        RunLoop::main().post([done = std::move(done), text = text] { done(text); });
    }
    void writeText(const std::string& written) override { text = written; }
    std::string text;
};

struct Editor {
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<TextView> view = std::make_shared<TextView>(Rect(0, 64, kWidth, kHeight));

    Editor() {
        RunLoop::main().setClock(std::make_shared<ManualClock>());
        window->makeKeyAndVisible();
        view->setFont(Font::system(16));
        window->addSubview(view);
        view->becomeFirstResponder();
    }
    ~Editor() { RunLoop::main().reset(); }
};

void BM_PaintScrolledFrame(benchmark::State& state) {
    Editor editor;
    editor.view->setText(note(static_cast<int>(state.range(0))));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * kScale),
                                                          static_cast<int>(kHeight * kScale));
    cairo_t* cr = cairo_create(surface);
    const Painter painter(kScale);
    double y = 0;
    for (auto _ : state) {
        y += kHeight;
        if (y > editor.view->maximumContentOffset().y) y = 0;
        editor.view->setContentOffset(Point{0, y});
        painter.paintFrame(cr, *editor.view);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_TypeKeyAtEnd(benchmark::State& state) {
    Editor editor;
    const std::string text = note(static_cast<int>(state.range(0)));
    editor.view->setText(text);
    int typed = 0;
    for (auto _ : state) {
        editor.view->typeText("记");
        // Back to the note's length now and then, so the text stays the size the row names.
        if (++typed == 200) {
            state.PauseTiming();
            editor.view->setText(text);
            typed = 0;
            state.ResumeTiming();
        }
    }
}

void BM_PasteNote(benchmark::State& state) {
    Editor editor;
    auto pasteboard = std::make_shared<HeldPasteboard>();
    pasteboard->text = note(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        editor.view->setText("");
        state.ResumeTiming();
        editor.view->paste(*pasteboard);
        RunLoop::main().runPending();
    }
    if (editor.view->text() != pasteboard->text) state.SkipWithError("the paste did not arrive");
}

BENCHMARK(BM_PaintScrolledFrame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeKeyAtEnd)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteNote)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
