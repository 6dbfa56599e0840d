// Property lists, XML and binary, as files in the app home may hold them, and records stored as the app
// stores them. Any bytes either read as missing or as a record in stored form that writes and reads back
// unchanged; any JSON record, written with writeFile and read with readFile, reads back exactly as its
// storedForm says.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/foundation/PropertyList.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/UsingPlatform.h"

namespace {

// Equal kinds, keys in the same order, equal scalars (a NaN read from a binary list equals itself).
bool sameRecord(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Value::Type::Double:
        return a.doubleValue() == b.doubleValue() || (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue()));
    case Value::Type::Array:
        if (a.count() != b.count()) return false;
        for (std::size_t i = 0; i < a.count(); ++i)
            if (!sameRecord(a.items()[i], b.items()[i])) return false;
        return true;
    case Value::Type::Dictionary:
        if (a.count() != b.count()) return false;
        for (std::size_t i = 0; i < a.count(); ++i)
            if (a.entries()[i].first != b.entries()[i].first) return false;
        for (std::size_t i = 0; i < a.count(); ++i)
            if (!sameRecord(a.entries()[i].second, b.entries()[i].second)) return false;
        return true;
    default: return a == b;
    }
}

// A file of this process's own on a memory file system where there is one: every write is synced.
const std::string& recordPath() {
    static const std::string path = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string folder = (base / "quillora-fuzz-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        static const std::string removeAtExit = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return folder + "/record.plist";
    }();
    return path;
}

void readAsPropertyList(std::string_view bytes) {
    const Value read = PropertyList::fromBytes(bytes);
    if (!read.exists()) return;
    FuzzCheck::that(sameRecord(PropertyList::storedForm(read), read), "what is read is in stored form");
    const std::optional<std::string> xml = PropertyList::toXml(read);
    FuzzCheck::that(xml.has_value(), "what is read can be written");
    FuzzCheck::that(sameRecord(PropertyList::fromBytes(*xml), PropertyList::storedForm(read)),
                    "what is written reads back");
}

void storeAsRecord(std::string_view bytes) {
    const Value record = Value::fromJson(bytes);
    if (!record.exists()) return;
    const Value stored = PropertyList::storedForm(record);
    FuzzCheck::that(stored.exists() == !record.isNull(), "every JSON record but null has a stored form");
    if (!PropertyList::writeFile(recordPath(), record)) {
        FuzzCheck::that(!stored.exists(), "a record with a stored form is written");
        return;
    }
    FuzzCheck::that(sameRecord(PropertyList::readFile(recordPath()), stored),
                    "the record reads back as its stored form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes = FuzzCheck::bytes(data, size);
    readAsPropertyList(bytes);
    storeAsRecord(bytes);
    return 0;
}
