// The sample service's object storage under load: the stored objects have a quota that uploads beyond it
// are refused with the storage's own error, a burst of uploads and the whole quota filled leave the service
// within a memory bound and the database the size of what it stores, and slow uploads never keep an
// ordinary request from its answer: only a few uploads are read at once, and a body that stops coming is
// cut off by the read timeout. Objects an older version kept as text become bytes at start-up, and a start
// killed before it compacted the file is compacted by the next.

#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/SampleRawConnection.h"
#include "tests/window/AppProcess.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/net/Base64.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleDemoPhoto.h"
#include "tools/sample-service/SampleObjectStore.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kKeyId = "key-id";
constexpr const char* kSecret = "s3cret";
constexpr const char* kBucket = "photos";
constexpr std::size_t kMiB = std::size_t{1024} * 1024;

// A signed upload's request head, declaring `length` bytes of body.
std::string uploadHead(const std::string& key, std::size_t length) {
    return sampleUploadHead(kBucket, key, length, kKeyId, kSecret);
}

// A whole upload of `body` under `key`: the reply's status line and body.
std::string upload(int port, const std::string& key, const std::string& body) {
    SampleRawConnection connection(port);
    connection.send(uploadHead(key, body.size()));
    connection.send(body);
    return connection.reply();
}

// A figure of /proc/self/status, in bytes.
std::size_t memoryFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1)) * 1024;
    return 0;
}

class SampleStorageTest : public ::testing::Test {
protected:
    void start(std::chrono::milliseconds readTimeout = SampleServer::kReadTimeout) {
        store.objects().setAccessKey(kKeyId, kSecret);
        server.setReadTimeout(readTimeout);
        port = server.start(0);
    }
    bool answersAnOrdinaryRequest() const {
        // Well within the slow uploads' read timeout: an answer that waits for them to be cut off fails.
        httplib::Client client = loopbackClient(server.rootPath());
        client.set_read_timeout(kSamplePatienceMs / 1000);
        const auto result = client.Post("/api/get_test_baseinfo", httplib::Params{{"clientcode", "c1"}});
        return result && result->status == 200;
    }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    SampleServer server{store};
    int port = 0;
};

TEST_F(SampleStorageTest, UploadsBeyondTheQuotaAreRefusedWithTheStoragesErrorWithinAMemoryBound) {
    start();
    // Room for two 4 MiB photos beside the demo photo; sixteen sent, as many at once as are read at once.
    const std::size_t quota = store.objects().storedBytes() + 8 * kMiB;
    store.objects().setQuota(quota);
    const std::string body(4 * kMiB, 'p');
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const std::size_t before = memoryFigure("VmRSS");

    std::vector<std::future<std::vector<std::string>>> senders;
    senders.reserve(SampleObjectStore::kMostUploadsAtOnce);
    for (int sender = 0; sender < SampleObjectStore::kMostUploadsAtOnce; ++sender)
        senders.push_back(std::async(std::launch::async, [this, sender, &body] {
            std::vector<std::string> replies;
            replies.reserve(4);
            for (int i = 0; i < 4; ++i)
                replies.push_back(upload(port, "burst/" + std::to_string(sender) + "-" + std::to_string(i), body));
            return replies;
        }));
    int stored = 0;
    for (auto& sender : senders) {
        for (const std::string& reply : sender.get()) {
            if (reply.rfind("HTTP/1.1 200", 0) == 0) ++stored;
            else EXPECT_TRUE(sampleRefusedWith(reply, "403", "QuotaExceeded")) << reply.substr(0, 200);
        }
    }
    EXPECT_EQ(stored, 2);
    EXPECT_LE(store.objects().storedBytes(), quota);
    const std::size_t peak = memoryFigure("VmHWM");
    std::printf("16 uploads of 4 MiB against room for 8 MiB: %.1f MiB more at the peak\n",
                static_cast<double>(peak - std::min(peak, before)) / kMiB);
    // Two photos kept cost a few MiB here (sanitizers included), their bodies passing in pieces; four held
    // whole at once would pass the bound.
    EXPECT_LT(peak, before + 16 * kMiB) << "the refused uploads were never held";

    // Full: even a small photo is refused until the quota is raised, and one is stored again after.
    EXPECT_TRUE(sampleRefusedWith(upload(port, "late.png", "small"), "403", "QuotaExceeded"));
    store.objects().setQuota(quota + kMiB);
    EXPECT_EQ(upload(port, "late.png", "small").rfind("HTTP/1.1 200", 0), 0u);
}

// An upload stored is counted once: its admitted bytes go back as it is counted stored, before its worker
// gives back its place, so that an upload admitted in between is not refused for bytes counted twice.
TEST_F(SampleStorageTest, AStoredUploadIsCountedOnceBeforeItsPlaceIsGivenBack) {
    SampleObjectStore& objects = store.objects();
    objects.setQuota(objects.storedBytes() + 2 * kMiB);
    ASSERT_EQ(objects.admit(kMiB), SampleObjectStore::Admission::Admitted);
    const std::string body(kMiB, 'a');
    objects.put(kBucket, "first.png", "image/png", body.size(), SampleObjectRows::sourceOf(body), kMiB);
    EXPECT_EQ(objects.admit(kMiB), SampleObjectStore::Admission::Admitted) << "the first counted twice";
    EXPECT_EQ(objects.admit(1), SampleObjectStore::Admission::OverQuota) << "the quota is full now";
    objects.finish(0);
    objects.finish(kMiB);
    EXPECT_EQ(objects.admit(kMiB), SampleObjectStore::Admission::Admitted);
    objects.finish(kMiB);
}

// An upload of `length` bytes, each piece of its body `fill` repeated, sent a piece at a time.
std::string uploadOf(int port, const std::string& key, std::size_t length, char fill) {
    SampleRawConnection connection(port);
    connection.send(uploadHead(key, length));
    const std::string piece(64 * 1024, fill);
    for (std::size_t sent = 0; sent < length; sent += piece.size())
        if (!connection.send(piece.data(), std::min(piece.size(), length - sent))) break;
    return connection.reply();
}

std::size_t fileSize(const std::string& path) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(path, missing);
    return missing ? 0 : static_cast<std::size_t>(size);
}

// The default quota filled with the largest objects an upload takes, as many at once as are read at once:
// each travels through the service a piece at a time (spooled to a file, then into its database row), so
// that the service's peak rises by less than two such objects held whole would take, a bound that does not
// grow with the quota; and the database is the size of what it stores, not a third more.
TEST_F(SampleStorageTest, FillingTheDefaultQuotaKeepsTheServiceWithinABoundAndTheDatabaseItsSize) {
    start();
    constexpr std::size_t kObject = 16 * kMiB;  // the largest object an upload takes
    constexpr std::size_t kBound = 2 * kObject;
    std::vector<std::size_t> lengths;
    for (std::size_t room = SampleObjectStore::kDefaultQuotaBytes - store.objects().storedBytes(); room > 0;) {
        lengths.push_back(std::min(kObject, room));
        room -= lengths.back();
    }
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const std::size_t before = memoryFigure("VmRSS");

    std::vector<std::future<std::vector<std::string>>> senders;
    for (std::size_t sender = 0; sender < SampleObjectStore::kMostUploadsAtOnce; ++sender)
        senders.push_back(std::async(std::launch::async, [this, sender, &lengths] {
            std::vector<std::string> replies;
            for (std::size_t i = sender; i < lengths.size(); i += SampleObjectStore::kMostUploadsAtOnce)
                replies.push_back(
                    uploadOf(port, "fill/" + std::to_string(i) + ".png", lengths[i], static_cast<char>('a' + i % 26)));
            return replies;
        }));
    for (auto& sender : senders)
        for (const std::string& reply : sender.get())
            EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
    const std::size_t peak = memoryFigure("VmHWM");
    const std::size_t stored = store.objects().storedBytes();
    EXPECT_EQ(stored, SampleObjectStore::kDefaultQuotaBytes);
    EXPECT_TRUE(sampleRefusedWith(upload(port, "one-more.png", "x"), "403", "QuotaExceeded"));

    const std::string database = home.path() + "/sample.db";
    const std::size_t file = fileSize(database);
    const std::size_t log = fileSize(database + "-wal");
    std::printf("%zu uploads filled the quota, %.1f MiB stored: the database %.1f MiB (and its log %.1f MiB); "
                "the peak %.1f MiB above the start (VmHWM %.1f MiB)\n",
                lengths.size(), static_cast<double>(stored) / kMiB, static_cast<double>(file) / kMiB,
                static_cast<double>(log) / kMiB, static_cast<double>(peak - std::min(peak, before)) / kMiB,
                static_cast<double>(peak) / kMiB);
    EXPECT_LT(peak, before + kBound) << "an upload was held whole, or more than one";
    EXPECT_GE(file, stored);
    EXPECT_LT(file, stored + 4 * kMiB) << "the bytes take more room than they are";
    // The log is emptied after each object larger than its limit: it never keeps an object's room.
    EXPECT_LE(log, SampleDatabase::kLogLimitBytes);

    // An object comes back as it went in, a piece at a time.
    httplib::Client client = loopbackClient(server.rootPath());
    std::size_t received = 0;
    bool same = true;
    const auto result = client.Get("/photos/fill/1.png", [&](const char* data, std::size_t size) {
        same = same && std::string_view(data, size).find_first_not_of('b') == std::string_view::npos;
        received += size;
        return true;
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(received, kObject);
    EXPECT_TRUE(same);
}

TEST_F(SampleStorageTest, AnOrdinaryRequestIsAnsweredWhileTwentySlowUploadsAreOpen) {
    // A read timeout far longer than the ordinary request's patience: here the uploads stay open.
    start(std::chrono::seconds(300));
    std::vector<std::unique_ptr<SampleRawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<SampleRawConnection>(port));
        ASSERT_TRUE(slow.back()->send(uploadHead("slow/" + std::to_string(i) + ".png", kMiB) + "only a little"));
    }
    EXPECT_TRUE(answersAnOrdinaryRequest());

    // The uploads being read are still open, waiting for their bodies; the others were turned away unread.
    int open = 0;
    for (const auto& connection : slow) open += connection->heardWithin(0) ? 0 : 1;
    EXPECT_GE(open, SampleObjectStore::kMostUploadsAtOnce);
}

TEST_F(SampleStorageTest, ABodyThatStopsComingIsCutOffAndItsUploadMakesRoomForAnother) {
    start(std::chrono::seconds(1));
    std::vector<std::unique_ptr<SampleRawConnection>> stalled;
    for (int i = 0; i < SampleObjectStore::kMostUploadsAtOnce; ++i) {
        stalled.push_back(std::make_unique<SampleRawConnection>(port));
        ASSERT_TRUE(stalled.back()->send(uploadHead("stalled/" + std::to_string(i) + ".png", kMiB) + "a part"));
    }
    for (const auto& connection : stalled)
        EXPECT_TRUE(sampleRefusedWith(connection->reply(), "400", "RequestTimeout")) << "cut off";
    EXPECT_EQ(upload(port, "after.png", "a whole photo").rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_TRUE(answersAnOrdinaryRequest());
}

// The objects table as older versions of the service made it, its bodies Base64 text.
void keepAsBase64(const std::string& database, const std::vector<std::array<std::string, 4>>& objects) {
    SampleDatabase db(database);
    db.execute("DROP TABLE objects; CREATE TABLE objects (bucket TEXT NOT NULL, key TEXT NOT NULL, "
               "content_type TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY (bucket, key))");
    for (const auto& [bucket, key, type, body] : objects)
        db.run("INSERT INTO objects VALUES (?, ?, ?, ?)", {bucket, key, type, body});
}

// A photo's worth of bytes that are all different from another's: `seed` picks which.
std::string photoBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A database whose objects an older version kept as Base64 text: at start-up every one of them becomes
// bytes, the demo account's photo among them (not drawn again: the one kept is served), and the file
// shrinks by the text's third. A text that does not decode is left out, and the service starts with the
// rest.
TEST(SampleObjectMigrationTest, PhotosKeptAsTextBecomeBytesEveryOneAndTheFileShrinks) {
    TemporaryHome home;
    const std::string database = home.path() + "/sample.db";
    { SampleStore made(database); }
    const std::string demo = "a demo photo kept by an older service";
    const std::string photo = photoBytes(3 * kMiB, 1);
    keepAsBase64(database, {{SampleDemoPhoto::kBucket, SampleDemoPhoto::kKey, "image/png", Base64::encode(demo)},
                            {"photos", "app/user/photo.jpg", "image/jpeg", Base64::encode(photo)}});
    const std::size_t older = fileSize(database);

    {
        SampleStore store(database);
        EXPECT_EQ(store.objects().storedBytes(), demo.size() + photo.size());
        SampleServer server(store);
        server.start(0);
        httplib::Client client = loopbackClient(server.rootPath());
        const auto kept = client.Get("/sample/photos/demo.png");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->body, demo);
        const auto uploaded = client.Get("/photos/app/user/photo.jpg");
        ASSERT_TRUE(uploaded);
        EXPECT_EQ(uploaded->body, photo);
        EXPECT_EQ(uploaded->get_header_value("Content-Type"), "image/jpeg");
    }
    const std::size_t now = fileSize(database);
    std::printf("the database with a 3 MiB photo as text: %.2f MiB; as bytes: %.2f MiB\n",
                static_cast<double>(older) / kMiB, static_cast<double>(now) / kMiB);
    EXPECT_LT(now + photo.size() / 4, older);

    keepAsBase64(database, {{"photos", "broken.png", "image/png", "not Base64 at all!"},
                            {"photos", "whole.png", "image/png", Base64::encode(photo)}});
    SampleStore store(database);
    EXPECT_FALSE(store.objects().find("photos", "broken.png"));
    SampleServer server(store);
    server.start(0);
    httplib::Client client = loopbackClient(server.rootPath());
    const auto whole = client.Get("/photos/whole.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, photo);
    const auto broken = client.Get("/photos/broken.png");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 404);
}

// A start killed between the migration's commit and its compaction (the service kills itself there, as a
// kill at that moment would) leaves the objects moved and the file as large as text and bytes together,
// over a quarter of it free; the next start compacts it to within a tenth of its objects' bytes, empties
// the write-ahead log and serves every photo as it was. The object that was not Base64 is named in the
// killed start's log.
TEST(SampleObjectMigrationTest, AStartKilledAfterTheMigrationsCommitIsCompactedByTheNextStart) {
    TemporaryHome home;
    const std::string database = home.path() + "/sample.db";
    { SampleStore made(database); }
    std::vector<std::array<std::string, 4>> older;
    std::vector<std::string> photos;
    for (unsigned i = 0; i < 6; ++i) {
        photos.push_back(photoBytes(4 * kMiB + i, i + 1));
        older.push_back({"photos", "app/" + std::to_string(i) + ".jpg", "image/jpeg", Base64::encode(photos.back())});
    }
    older.push_back({"photos", "broken.png", "image/png", "not Base64 at all!"});
    keepAsBase64(database, older);

    {
        AppProcess killed(QUILLORA_SAMPLE_SERVICE, {"--port", "0", "--db", database},
                          {{"QUILLORA_SAMPLE_KILL_AFTER_MIGRATION", "1"}}, home.path());
        EXPECT_EQ(killed.waitForExit(), 128 + SIGKILL) << killed.output() << killed.errors();
        EXPECT_NE(killed.errors().find("photos/broken.png"), std::string::npos) << killed.errors();
    }
    {
        SampleDatabase db(database);
        EXPECT_FALSE(db.queryValue("SELECT 1 FROM pragma_table_info('objects') WHERE name = 'body'"))
            << "the migration was committed";
        const long long free = std::stoll(db.queryValue("PRAGMA freelist_count").value_or("0"));
        const long long pages = std::stoll(db.queryValue("PRAGMA page_count").value_or("0"));
        std::printf("killed after the migration's commit: %lld of %lld pages free, the file %.1f MiB\n", free, pages,
                    static_cast<double>(fileSize(database)) / kMiB);
        EXPECT_GT(free * 4, pages) << "the kill came after the compaction";
    }

    SampleStore store(database);
    const std::size_t objects = store.objects().storedBytes();
    std::printf("the next start: %.1f MiB of objects in a file of %.1f MiB, its log %zu bytes\n",
                static_cast<double>(objects) / kMiB, static_cast<double>(fileSize(database)) / kMiB,
                fileSize(database + "-wal"));
    EXPECT_LE(fileSize(database), objects + objects / 10);
    EXPECT_EQ(fileSize(database + "-wal"), 0u);
    SampleServer server(store);
    server.start(0);
    httplib::Client client = loopbackClient(server.rootPath());
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const auto served = client.Get("/photos/app/" + std::to_string(i) + ".jpg");
        ASSERT_TRUE(served);
        EXPECT_TRUE(served->body == photos[i]) << "photo " << i << " differs";
    }
}

}  // namespace
