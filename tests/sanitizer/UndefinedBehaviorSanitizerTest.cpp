// What the test command's sanitizer verdicts rest on: a vptr report from inside the web engine, built
// without RTTI, is suppressed (tests/ubsan.supp); undefined behaviour in our own code still ends the run.

#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <memory>
#include <string>

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {
    int radius = 1;
    int size() const { return radius; }
};
struct Square : Shape {};

__attribute__((noinline)) int circleSize(Shape& shape) { return static_cast<Circle&>(shape).size(); }

TEST(UndefinedBehaviorSanitizerTest, TheScriptEngineReleasesItsSharedPointersWithoutAReport) {
    // Our own shared pointers' release path, which the engine's calls land in.
    auto own = std::make_shared<Circle>();
    own.reset();
    // Ending the context ends its virtual machine, which releases shared pointers of the engine's own.
    for (int round = 0; round < 2; ++round) {
        JSCContext* context = jsc_context_new();
        JSCValue* value = jsc_context_evaluate(context, "[1, 2, 3].map(x => x * 2).join()", -1);
        char* text = jsc_value_to_string(value);
        EXPECT_EQ(std::string(text), "2,4,6");
        g_free(text);
        g_object_unref(value);
        g_object_unref(context);
    }
}

TEST(UndefinedBehaviorSanitizerTest, AWrongDowncastInOurCodeStillEndsTheProgram) {
    if (!QUILLORA_SANITIZED) GTEST_SKIP() << "built without the sanitizers";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Square square;
    EXPECT_DEATH(circleSize(square), "runtime error: .* type '[^']*Circle'");
}

}  // namespace
