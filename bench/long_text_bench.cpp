// A long note in the note editor's text view (320 points wide, a 504-point frame, font 16), for notes of
// 5,000 and 20,000 Chinese characters in paragraphs: a frame painted at scale 2 after scrolling one frame
// further, a key typed at the end, and the whole note pasted into an empty view; and a key typed at the
// end of 20,000 characters in one paragraph (the note main_thread_bench pastes), which it prints beside
// the same key in short paragraphs. Each row is the time of one operation on the main thread.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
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
constexpr int kOneParagraphCharacters = 20000;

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

// Keys typed at the end of `text`, which is set again every 200 keys so that it stays the size it names.
void typeKeysAtEnd(benchmark::State& state, const std::string& text) {
    Editor editor;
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

void BM_TypeKeyAtEnd(benchmark::State& state) { typeKeysAtEnd(state, note(static_cast<int>(state.range(0)))); }

// The note main_thread_bench pastes: one paragraph.
void BM_TypeKeyAtEndOfOneParagraph(benchmark::State& state) {
    typeKeysAtEnd(state, sampleChinese(1, static_cast<int>(state.range(0))));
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
BENCHMARK(BM_TypeKeyAtEndOfOneParagraph)->Arg(kOneParagraphCharacters)->Unit(benchmark::kMillisecond);

// The ratios' figures: each row's median when it ran in repetitions, its mean otherwise.
class MedianReporter : public RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && run.iterations > 0)
                medians_[run.run_name.str()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    double seconds(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? RatioReporter::seconds(name) : it->second;
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string characters = std::to_string(kOneParagraphCharacters);
    const double oneParagraph = reporter.seconds("BM_TypeKeyAtEndOfOneParagraph/" + characters);
    const double shortParagraphs = reporter.seconds("BM_TypeKeyAtEnd/" + characters);
    if (oneParagraph <= 0 || shortParagraphs <= 0) {
        std::printf("a key at the end of 20,000 characters, one paragraph / short paragraphs: n/a\n");
        return 0;
    }
    std::printf("a key at the end of 20,000 characters: one paragraph %.3f ms, short paragraphs %.3f ms, "
                "ratio %.2f (target at most 3)\n",
                oneParagraph * 1e3, shortParagraphs * 1e3, oneParagraph / shortParagraphs);
    return 0;
}
