#pragma once
// The image viewer's download ring: bytes received of bytes expected, shown by a circular progress view
// (made on the first report) with the percentage in its centre, "0%" until there is progress to show.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class CircularProgressView;
}

class ProgressBar : public View {
public:
    explicit ProgressBar(Rect frame);

    // One report: the received size, then the expected size, which redraws.
    void setReceivedSize(std::int64_t size) { receivedSize_ = size; }
    void setExpectedSize(std::int64_t size);

    std::int64_t receivedSize() const { return receivedSize_; }
    std::int64_t expectedSize() const { return expectedSize_; }
    // Null until the first report.
    const std::shared_ptr<CircularProgressView>& progressBar() const { return progressBar_; }

    // The share done, 0 when nothing positive is expected.
    static double progress(std::int64_t received, std::int64_t expected);
    // The centre text for a share: "0%", or whole percents once above a hundredth of a percent.
    static std::string progressText(double progress);

    std::string typeName() const override { return "ProgressBar"; }

private:
    std::int64_t receivedSize_ = 0;
    std::int64_t expectedSize_ = 0;
    std::shared_ptr<CircularProgressView> progressBar_;
};
