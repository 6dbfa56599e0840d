// What the scripted launch's first screen cannot do without: a process linked like bare_start that only
// starts the HTTP library and measures one line in each of the app's two weights with the app's text
// engine. bench/start_bench.sh times it beside the launch, so the launch's own work shows as the gap.

#include <curl/curl.h>

#include <limits>

#include "platform/text/Font.h"
#include "platform/text/PangoTextMeasurer.h"
#include "platform/UsingPlatform.h"

int main() {
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return 1;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const PangoTextMeasurer measurer;
    const double width = measurer.boundingRect("游客访问", {kInf, kInf}, Font::system(15)).width() +
                         measurer.boundingRect("GO NOW", {kInf, kInf}, Font::boldSystem(15)).width();
    curl_global_cleanup();
    return width > 0 ? 0 : 1;
}
