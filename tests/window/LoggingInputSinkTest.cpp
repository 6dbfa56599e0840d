// The window's input log: one line an event, typed text never written out (it may be a password), and
// every event handed on whether logged or not.

#include "platform/window/LoggingInputSink.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/window/RecordingInputSink.h"
#include "platform/UsingPlatform.h"

namespace {

// Sends one of each of the nine events through the sink interface, in the order that both the
// expected log and kHandedOn follow.
void sendEach(WindowInputSink& sink) {
    sink.pointerPressed(Point{10, 20.5}, 3);
    sink.pointerCancelled(3.5);
    sink.wheelScrolled(Point{1, 2}, Point{0, -40}, 4);
    sink.textCommitted("secret密码");
    sink.backspacePressed();
    sink.returnPressed();
    sink.pastePressed();
    sink.copyPressed();
    sink.selectionPasted(Point{5, 6}, 7);
}

// What RecordingInputSink records for each event of sendEach, in the same order; the typed text
// arrives whole, so only the log leaves it out.
const std::vector<std::string> kHandedOn{"pressed 10,20.5", "cancelled", "wheel 1,2 by 0,-40",
                                         "text secret密码", "backspace", "return",
                                         "paste",           "copy",      "pasted the selection at 5,6"};

TEST(LoggingInputSinkTest, LogsEachEventAndTypedTextByItsLengthOnly) {
    std::ostringstream log;
    RecordingInputSink next;
    LoggingInputSink sink(&log, next);
    sendEach(sink);
    // "secret密码" is 6 Latin letters and 2 Chinese characters, so 8 characters, where its UTF-8
    // bytes would number 6 + 6 = 12; the length logged counts characters, not bytes.
    EXPECT_EQ(log.str(), "input: pointer pressed 10,20.5 at 3\n"
                         "input: pointer cancelled at 3.5\n"
                         "input: wheel 1,2 by 0,-40 at 4\n"
                         "input: text of 8 characters\n"
                         "input: backspace\n"
                         "input: return\n"
                         "input: paste\n"
                         "input: copy\n"
                         "input: pointer pasted the selection 5,6 at 7\n");
    EXPECT_EQ(next.events, kHandedOn);
}

TEST(LoggingInputSinkTest, WithoutALogEventsAreOnlyHandedOn) {
    RecordingInputSink next;
    // With a null log stream nothing is written, yet the next sink still gets every event in the
    // same order.
    LoggingInputSink silent(nullptr, next);
    sendEach(silent);
    EXPECT_EQ(next.events, kHandedOn);
}

}  // namespace
