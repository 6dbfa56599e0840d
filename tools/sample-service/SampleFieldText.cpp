/*
 * Checks form text by stepping through it with the platform's UTF-8 sequence lengths.
 */
#include "SampleFieldText.h"

#include "platform/foundation/Utf8.h"
#include "platform/UsingPlatform.h"

bool SampleFieldText::isText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '\0') return false;
        const std::size_t length = Utf8::sequenceLength(text, pos);
        // A zero length marks a malformed sequence and ends the scan as not text. An empty string
        // counts as text, and so does an empty field map.
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

bool SampleFieldText::allText(const std::multimap<std::string, std::string>& fields) {
    for (const auto& [key, value] : fields)
        if (!isText(key) || !isText(value)) return false;
    return true;
}
