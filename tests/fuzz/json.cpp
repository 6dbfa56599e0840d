// JSON into Value and back: any text either is refused or gives a value whose compact JSON reads back as
// the same value; written once more, the text no longer changes (doubles are written in shortest form,
// so 7.0 and -0.0 come back as the integers 7 and 0).

#include "platform/foundation/Value.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/UsingPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const Value value = Value::fromJson(FuzzCheck::bytes(data, size));
    if (!value.exists()) return 0;
    const std::string json = value.toJson();
    const Value back = Value::fromJson(json);
    FuzzCheck::that(back.exists(), "written JSON reads back");
    FuzzCheck::that(back == value, "written JSON reads back as the same value");
    const std::string again = back.toJson();
    FuzzCheck::that(Value::fromJson(again).toJson() == again, "written JSON settles after one round");
    FuzzCheck::that(value.deepCopy() == value, "a deep copy is equal");
    return 0;
}
