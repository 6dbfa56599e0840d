// The scripted mode's program links no window toolkit, and neither do its tests: after a scripted
// launch, nothing of GTK or WebKit is mapped into this test program.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/QuilloraProgram.h"

namespace {

TEST(LightStartTest, AScriptedRunMapsNoWindowToolkit) {
    std::istringstream input;
    std::ostringstream output, errors;
    EXPECT_EQ(QuilloraProgram::run({"--help"}, input, output, errors), 0);
    std::ifstream file("/proc/self/maps");
    std::ostringstream maps;
    maps << file.rdbuf();
    EXPECT_NE(maps.str().find("libpango"), std::string::npos) << "the maps are read";
    for (const char* library : {"libgtk", "libgdk-3", "libwebkit2gtk", "libjavascriptcoregtk"})
        EXPECT_EQ(maps.str().find(library), std::string::npos) << library;
}

}  // namespace
