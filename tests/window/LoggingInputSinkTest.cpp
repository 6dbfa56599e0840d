// The window's input log: one line an event, and typed text never written out (it may be a password).

#include "platform/window/LoggingInputSink.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(LoggingInputSinkTest, LogsEachEventAndTypedTextByItsLengthOnly) {
    std::ostringstream log;
    LoggingInputSink sink(&log);
    sink.pointerPressed(Point{10, 20.5}, 3);
    sink.wheelScrolled(Point{1, 2}, Point{0, -40}, 4);
    sink.textCommitted("secret密码");
    sink.backspacePressed();
    sink.returnPressed();
    EXPECT_EQ(log.str(),
              "input: pointer pressed 10,20.5 at 3\n"
              "input: wheel 1,2 by 0,-40 at 4\n"
              "input: text of 8 characters\n"
              "input: backspace\n"
              "input: return\n");

    LoggingInputSink silent(nullptr);
    silent.textCommitted("secret");  // nothing to write to, nothing written
}

}  // namespace
