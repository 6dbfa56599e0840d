// Building the question tables of one 50-question practice group with long Chinese texts through the app's
// Pango measurer, against measuring the same texts alone. The last line printed is
// "pages/measuring ratio: X.XX".

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "bench/SampleChinese.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionPageHost.h"
#include "practice/QuestionTable.h"
#include "platform/UsingPlatform.h"

namespace {

// Each of the 50 questions gets its own table in BM_BuildPages and its own measuring pass in
// BM_MeasureTextsAlone, so both benchmarks cover the same texts.
constexpr int kQuestions = 50;
// main gives the screen this same width, so the host's screen width and view width agree with the
// screen.
constexpr double kWidth = 320;
constexpr double kPageHeight = 504;

// Each option's text is seeded with i plus the key's character code, so the four options differ:
// question 0 uses seeds 65 to 68 for "A" to "D".
Value question(int i) {
    Value options = Value::array();
    for (const char* key : {"A", "B", "C", "D"})
        options.append(Value::dictionary({{"k", key}, {"c", sampleChinese(i + key[0], 36)}}));
    return Value::dictionary({
        {"qid", i + 1},
        {"no", i + 1},
        {"no_g", i + 1},
        {"type", 1},
        {"content", sampleChinese(i, 220)},
        {"correct", Value::array({"B"})},
        {"opt", options},
        {"analyze",
         Value::dictionary({{"content", sampleChinese(i + 3, 420)}, {"by", Value::dictionary({{"n", "李老师"}})}})},
        {"points", Value::array({Value::dictionary({{"id", 1}, {"n", sampleChinese(i, 6)}}),
                                 Value::dictionary({{"id", 2}, {"n", sampleChinese(i + 1, 8)}})})},
        {"notes", Value::dictionary({{"me", Value::array({Value::dictionary(
                                                {{"time_text", "昨天"}, {"content", sampleChinese(i + 5, 80)}})})}})},
    });
}

// Every question answered (wrong), so each table has its analysis, key points and notes.
class BenchHost : public QuestionPageHost {
public:
    // Every question is registered with the lookups before any table can read pageLookups().
    BenchHost() {
        for (int i = 0; i < kQuestions; ++i) {
            questions_.append(question(i));
            lookups_->fillFromQuestion(questions_[static_cast<std::size_t>(i)]);
        }
    }
    // Lets BM_MeasureTextsAlone read the very Values the tables lay out.
    const Value& questions() const { return questions_; }

    Mode pageMode() const override { return Mode::Practice; }
    Value pageQuestion(std::size_t q) const override { return questions_[q]; }
    std::string pageLiveAnswer(std::size_t) const override { return "A"; }
    bool pageIsConfirmed(std::size_t) const override { return false; }
    QuestionLookups& pageLookups() const override { return *lookups_; }
    // Both benchmarks go through this shared measurer, so the ratio compares the same measuring
    // code.
    const TextMeasurer& pageMeasurer() const override { return TextMeasurer::shared(); }
    double pageScreenWidth() const override { return kWidth; }
    double pageViewWidth() const override { return kWidth; }
    // The tap and bar callbacks do nothing, because nothing in the benchmark touches a table.
    void pageRowTapped(std::size_t, std::size_t, std::size_t) override {}
    void pagePointTapped(const std::string&) override {}
    void pageAuthorTapped(std::size_t) override {}
    void pageWriteNote(std::size_t) override {}
    void pageAllNotes(std::size_t) override {}
    void pageReportError(std::size_t) override {}
    void pageCollectTapped(std::size_t, const std::shared_ptr<Button>&) override {}
    void pageBottomBarHidden(bool) override {}
    bool pageIsBottomBarHidden() const override { return false; }

private:
    Value questions_ = Value::array();
    std::shared_ptr<QuestionLookups> lookups_ = QuestionLookups::create();
};

// The host and its 50 questions are built on the first call, which comes after main has sized the
// screen.
BenchHost& host() {
    static BenchHost shared;
    return shared;
}

void BM_BuildPages(benchmark::State& state) {
    for (auto _ : state) {
        for (std::size_t q = 0; q < kQuestions; ++q) {
            // Each table is built from scratch inside a page-sized frame. reloadData followed by
            // layoutIfNeeded puts the layout, and the text measuring it does, inside the timed
            // loop.
            auto table = QuestionTable::create(host(), q, Rect(0, 0, kWidth, kPageHeight));
            table->reloadData();
            table->layoutIfNeeded();
            benchmark::DoNotOptimize(table);
        }
    }
}

// The texts the pages measure: stem, options, analysis, key-point names and the own note.
void BM_MeasureTextsAlone(benchmark::State& state) {
    const TextMeasurer& measurer = TextMeasurer::shared();
    // A height of FLT_MAX leaves the height unbounded, so only the width breaks lines.
    const Size unbounded{0, FLT_MAX};
    for (auto _ : state) {
        for (const Value& q : host().questions().items()) {
            auto measure = [&](const Value& text, double width, double size, double spacing) {
                benchmark::DoNotOptimize(
                    measurer.boundingRect(text.text(), Size{width, unbounded.height}, Font::system(size), spacing));
            };
            // The widths are kWidth less fixed insets: 290 for the stem, 250 for the options, 280
            // for the analysis, 290 for the key points at size 14, and 230 for the note.
            measure(q["content"], kWidth - 30, 15, 7);
            // The init-statement holds q["opt"] in a named Value for the whole loop.
            for (const Value options = q["opt"]; const Value& option : options.items())
                measure(option["c"], kWidth - 70, 15, 7);
            measure(q["analyze"]["content"], kWidth - 40, 15, 7);
            for (const Value points = q["points"]; const Value& point : points.items())
                measure(point["n"], kWidth - 30, 14, 0);
            // Only the first of the reader's own notes is measured.
            measure(q["notes"]["me"][0]["content"], kWidth - 90, 15, 0);
        }
    }
}

BENCHMARK(BM_BuildPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureTextsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The screen is sized before any benchmark runs, and so before any table is made.
    Screen::main().setSize(Size{kWidth, 568});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The reporter keeps each benchmark's time by name, to be read back once the runs are over.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double pages = reporter.seconds("BM_BuildPages");
    const double alone = reporter.seconds("BM_MeasureTextsAlone");
    // A benchmark that was filtered out, or that reported no positive time, leaves no ratio to
    // print, and the program exits with 1.
    if (pages <= 0 || alone <= 0) {
        std::printf("pages/measuring ratio: n/a\n");
        return 1;
    }
    // For example, 40 ms for the pages against 10 ms measuring alone prints 4.00. Because both
    // figures come from the same reporter, the unit cancels out.
    std::printf("pages/measuring ratio: %.2f\n", pages / alone);
    return 0;
}
