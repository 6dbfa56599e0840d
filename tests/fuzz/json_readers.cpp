// The app's JSON reader (simdjson's On Demand) against nlohmann's parser with the same rules: any text is
// refused by both or read by both as the same value, kind for kind (an integer is never a double).

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/NlohmannValueReader.h"

namespace {

bool sameKinds(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    if (a.isArray()) {
        for (std::size_t i = 0; i < a.count(); ++i)
            if (!sameKinds(a[i], b[i])) return false;
    } else if (a.isDictionary()) {
        const auto& left = a.entries();
        const auto& right = b.entries();
        for (std::size_t i = 0; i < left.size(); ++i)
            if (left[i].first != right[i].first || !sameKinds(left[i].second, right[i].second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = FuzzCheck::bytes(data, size);
    const Value app = Value::fromJson(text);
    const Value reference = NlohmannValueReader::read(text);
    FuzzCheck::that(app.exists() == reference.exists(), "both readers refuse the same texts");
    if (!app.exists()) return 0;
    FuzzCheck::that(app == reference, "both readers read the same value");
    FuzzCheck::that(sameKinds(app, reference), "both readers read the same kinds, in the same order");
    return 0;
}
