// The picture decoder on its own run loop and memory budget, with decodes held at a gate on their worker.

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/PictureDecoder.h"
#include "tests/support/TestDeadline.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

using Outcome = PictureDecoder::Outcome;

// Holds each decode on its worker until the test lets a number of them pass; counts how many were ever
// held at once, which bytes reached it and on which threads they ran.
class Gate {
public:
    void pass(std::string_view bytes) {
        std::unique_lock lock(mutex_);
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        threads_.insert(name);
        ++reached_[std::string(bytes)];
        if (bytes == slow_) {
            ++slowHeld_;
            changed_.wait(lock, [this] { return slowOpen_; });
            return;
        }
        ++held_;
        mostHeld_ = std::max(mostHeld_, held_);
        changed_.wait(lock, [this] { return passes_ > 0; });
        --passes_;
        --held_;
    }
    // Lets `count` held decodes (now or later) go on.
    void let(int count) {
        {
            std::lock_guard lock(mutex_);
            passes_ += count;
        }
        changed_.notify_all();
    }
    // Holds the decode of these bytes alone until openSlow().
    void holdSlow(std::string bytes) {
        std::lock_guard lock(mutex_);
        slow_ = std::move(bytes);
    }
    void openSlow() {
        {
            std::lock_guard lock(mutex_);
            slowOpen_ = true;
        }
        changed_.notify_all();
    }
    int held() const { return read(held_); }
    int mostHeld() const { return read(mostHeld_); }
    // Decodes of the slow picture that have reached the gate.
    int slowHeld() const { return read(slowHeld_); }
    // Decodes of these bytes that have reached the gate.
    int reached(const std::string& bytes) const {
        std::lock_guard lock(mutex_);
        const auto found = reached_.find(bytes);
        return found == reached_.end() ? 0 : found->second;
    }
    std::set<std::string> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    template <typename T>
    T read(const T& value) const {
        std::lock_guard lock(mutex_);
        return value;
    }
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0, mostHeld_ = 0, passes_ = 0;
    std::string slow_;
    int slowHeld_ = 0;
    bool slowOpen_ = false;
    std::map<std::string, int> reached_;
    std::set<std::string> threads_;
};

std::string picture(int width, int height) {
    return Image::withColor(Color::black(), Size{static_cast<double>(width), static_cast<double>(height)})->pngData();
}

class PictureDecoderTest : public ::testing::Test {
protected:
    // Asks for a decode of `bytes` and records its outcome.
    void ask(PictureDecoder& decoder, std::string bytes, PictureDecoder::Wanted wanted = nullptr) {
        const std::size_t index = outcomes.size();
        outcomes.emplace_back();
        decoder.decode(
            std::move(bytes),
            [this, index](Outcome outcome, const std::shared_ptr<Image>& image) {
                outcomes[index] = {outcome, image};
                ++delivered;
            },
            std::move(wanted));
    }
    PictureDecoder::Decode gated() {
        return [gate = gate](std::string_view bytes) {
            gate->pass(bytes);
            return Image::fromData(bytes);
        };
    }
    bool runUntil(const std::function<bool()>& done) { return TestEnvironment::runUntil(done); }
    // Decodes of the picture returned wait on their worker until gate->openSlow(); the others go on.
    std::string slowPicture() {
        std::string slow = picture(3, 3);
        gate->holdSlow(slow);
        gate->let(100);
        return slow;
    }

    TestEnvironment environment;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::vector<std::pair<std::optional<Outcome>, std::shared_ptr<Image>>> outcomes;
    int delivered = 0;
};

TEST_F(PictureDecoderTest, DecodesRunOnTwoNamedWorkersAndALongOneHoldsNoOtherBehindIt) {
    ImageMemoryCache budget;
    PictureDecoder decoder(budget, RunLoop::main(), gated());
    ask(decoder, slowPicture());
    ASSERT_TRUE(runUntil([&] { return gate->slowHeld() == 1; }));
    for (int i = 1; i <= 5; ++i) ask(decoder, picture(i, 1));

    // The other worker takes them in turn while the first is held; the main loop runs on meanwhile.
    ASSERT_TRUE(runUntil([&] { return delivered == 5; }));
    EXPECT_FALSE(outcomes[0].first);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(outcomes[static_cast<std::size_t>(i)].first, Outcome::Decoded);
        EXPECT_EQ(outcomes[static_cast<std::size_t>(i)].second->pixelWidth(), i);
    }
    EXPECT_GT(RunLoop::main().externalWorkCount(), 0) << "the held decode still counts";

    gate->openSlow();
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_EQ(outcomes[0].first, Outcome::Decoded);
    EXPECT_EQ(outcomes[0].second->pixelWidth(), 3);
    EXPECT_EQ(gate->threads(), (std::set<std::string>{"pictures-1", "pictures-2"}));
}

// However many large decodes are asked for at once, the pixels of those in flight stay within the budget:
// with room for one, one runs at a time though two workers are free; with room for two, two do.
TEST_F(PictureDecoderTest, ManyLargeDecodesAskedAtOnceNeverHaveMoreThanTheBudgetInFlight) {
    constexpr int kSide = 600;  // 1.4 MB of pixels each, no reduced copies
    const std::size_t each = Image::shownBytes(kSide, kSide);
    const std::string large = picture(kSide, kSide);
    for (const int room : {1, 2}) {
        SCOPED_TRACE(room);
        gate = std::make_shared<Gate>();
        outcomes.clear();
        delivered = 0;
        // A picture held before: the decodes take its room.
        ImageMemoryCache budget(each * static_cast<std::size_t>(room) + each / 2);
        budget.insert("held", Image::fromData(large));
        ASSERT_EQ(budget.usedBytes(), each);
        PictureDecoder decoder(budget, RunLoop::main(), gated());
        constexpr int kAsked = 6;
        for (int i = 0; i < kAsked; ++i) ask(decoder, large);

        // Let them through one at a time, each once as many as the budget allows are held.
        for (int released = 0; released < kAsked; ++released) {
            const int expected = std::min(room, kAsked - released);
            ASSERT_TRUE(runUntil([&] { return gate->held() == expected && delivered == released; }));
            if (released == 0) EXPECT_EQ(budget.usedBytes(), 0u) << "the held picture made way";
            gate->let(1);
        }
        ASSERT_TRUE(runUntil([&] { return delivered == kAsked; }));
        EXPECT_EQ(gate->mostHeld(), room);
        for (const auto& [outcome, image] : outcomes) EXPECT_EQ(outcome, Outcome::Decoded);
    }
}

TEST_F(PictureDecoderTest, ARequestNobodyWantsWhenItsTurnComesIsDroppedNotDecoded) {
    ImageMemoryCache budget;
    PictureDecoder decoder(budget, RunLoop::main(), gated());
    const std::string slow = slowPicture();
    // Both workers held: the third waits its turn.
    ask(decoder, slow);
    ask(decoder, slow);
    ASSERT_TRUE(runUntil([&] { return gate->slowHeld() == 2; }));
    bool wanted = true;
    const std::string unwanted = picture(4, 4);
    ask(decoder, unwanted, [&wanted] { return wanted; });
    ask(decoder, picture(5, 5), [] { return true; });
    wanted = false;

    gate->openSlow();
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(outcomes[2].first, Outcome::Dropped);
    EXPECT_EQ(outcomes[2].second, nullptr);
    EXPECT_EQ(gate->reached(unwanted), 0) << "never decoded";
    ASSERT_EQ(outcomes[3].first, Outcome::Decoded);
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0);
}

TEST_F(PictureDecoderTest, ADecodeThatThrowsOrBytesThatDoNotDecodeFailAndTheWorkersGoOn) {
    ImageMemoryCache budget;
    PictureDecoder decoder(budget, RunLoop::main(), [](std::string_view bytes) {
        auto image = Image::fromData(bytes);
        if (image && image->pixelWidth() == 2) throw std::runtime_error("out of memory");
        return image;
    });
    ask(decoder, picture(2, 2));
    ask(decoder, "<html>no picture</html>");
    ask(decoder, picture(3, 3));
    // Read on the worker: nothing read, then a picture.
    std::thread::id readOn;
    const auto mainThread = std::this_thread::get_id();
    outcomes.resize(5);
    decoder.decodeRead([] { return std::optional<std::string>(); },
                       [this](Outcome outcome, const std::shared_ptr<Image>& image) {
                           outcomes[3] = {outcome, image};
                       });
    decoder.decodeRead(
        [&readOn] {
            readOn = std::this_thread::get_id();
            return std::optional(picture(6, 6));
        },
        [this](Outcome outcome, const std::shared_ptr<Image>& image) {
            outcomes[4] = {outcome, image};
        });
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(outcomes[0].first, Outcome::Failed);
    EXPECT_EQ(outcomes[1].first, Outcome::Failed);
    ASSERT_EQ(outcomes[2].first, Outcome::Decoded);
    EXPECT_EQ(outcomes[3].first, Outcome::Unread);
    ASSERT_EQ(outcomes[4].first, Outcome::Decoded);
    EXPECT_EQ(outcomes[4].second->pixelWidth(), 6);
    EXPECT_NE(readOn, mainThread);
}

// At its end the decoder drops what has not started and waits for the decode under way; neither is
// delivered, and the run loop is not left waiting for them.
TEST_F(PictureDecoderTest, AtItsEndWhatHasNotStartedIsDroppedAndWhatIsUnderWayIsWaitedForUndelivered) {
    ImageMemoryCache budget;
    auto decoder = std::make_unique<PictureDecoder>(budget, RunLoop::main(), gated());
    const std::string slow = slowPicture();
    ask(*decoder, slow);
    ask(*decoder, slow);
    ask(*decoder, picture(4, 4));
    ASSERT_TRUE(runUntil([&] { return gate->slowHeld() == 2; }));
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 3);

    std::thread opener([gate = gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate->openSlow();
    });
    decoder.reset();  // returns once the held decodes have
    opener.join();
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0);
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(budget.usedBytes(), 0u);
    EXPECT_TRUE(budget.reserve(budget.capacityBytes())) << "no room left taken";
}

}  // namespace
