#include "platform/foundation/PropertyListCheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 8;    // "bplist00"
constexpr std::size_t kTrailerSize = 32;  // sizes, object count, root, offset-table offset

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The object table of a binary property list as libplist reads it: objects are found through the
// offset table and refer to each other by index.
class BinaryTable {
public:
    explicit BinaryTable(std::string_view bytes) : bytes_(bytes) {}

    bool readTrailer() {
        if (bytes_.size() < kHeaderSize + kTrailerSize) return false;
        const std::size_t trailer = bytes_.size() - kTrailerSize;
        offsetSize_ = static_cast<unsigned char>(bytes_[trailer + 6]);
        referenceSize_ = static_cast<unsigned char>(bytes_[trailer + 7]);
        const std::uint64_t count = bigEndian(bytes_, trailer + 8, 8);
        root_ = bigEndian(bytes_, trailer + 16, 8);
        const std::uint64_t table = bigEndian(bytes_, trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return false;
        if (table < kHeaderSize || table >= trailer || count == 0 || root_ >= count) return false;
        if (count > (trailer - table) / offsetSize_) return false;
        table_ = static_cast<std::size_t>(table);
        objects_.resize(static_cast<std::size_t>(count));
        return true;
    }

    // Every object of the table, whether referred to or not.
    bool readObjects() {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const std::uint64_t at = bigEndian(bytes_, table_ + i * offsetSize_, offsetSize_);
            if (at < kHeaderSize || at >= table_ || !readObject(static_cast<std::size_t>(at), objects_[i]))
                return false;
        }
        return true;
    }

    // No cycle, no chain of containers deeper than the limit, and no more nodes once shared objects are
    // copied out (as libplist does) than the file has bytes: a file of a few kilobytes whose arrays
    // each hold the next one twice would otherwise expand to billions of nodes.
    bool treeIsBounded() const {
        enum class State : std::uint8_t { New, Open, Done };
        struct Walk {
            std::size_t object;
            std::uint64_t next = 0;
        };
        std::vector<State> state(objects_.size(), State::New);
        std::vector<std::uint32_t> height(objects_.size(), 0);  // containers on the deepest path down
        std::vector<std::uint64_t> nodes(objects_.size(), 1);   // nodes once shared objects are copied
        const std::uint64_t nodeLimit = bytes_.size();

        std::vector<Walk> path{{static_cast<std::size_t>(root_)}};
        state[path.back().object] = State::Open;
        while (!path.empty()) {
            Walk& walk = path.back();
            const Object& object = objects_[walk.object];
            if (walk.next == object.count) {
                const std::size_t done = walk.object;
                state[done] = State::Done;
                if (object.isContainer) ++height[done];
                path.pop_back();
                if (!path.empty()) {
                    const std::size_t parent = path.back().object;
                    height[parent] = std::max(height[parent], height[done]);
                    nodes[parent] = std::min(nodeLimit + 1, nodes[parent] + nodes[done]);
                    if (nodes[parent] > nodeLimit) return false;
                }
                continue;
            }
            const std::size_t child = static_cast<std::size_t>(
                bigEndian(bytes_, object.references + walk.next * referenceSize_, referenceSize_));
            ++walk.next;
            if (state[child] == State::Open) return false;  // a cycle
            if (state[child] == State::New && objects_[child].isContainer) {
                if (path.size() >= PropertyListCheck::kMaximumDepth) return false;
                state[child] = State::Open;
                path.push_back({child});
                continue;
            }
            state[child] = State::Done;
            const std::size_t parent = walk.object;
            if (path.size() + height[child] > PropertyListCheck::kMaximumDepth) return false;
            height[parent] = std::max(height[parent], height[child]);
            nodes[parent] = std::min(nodeLimit + 1, nodes[parent] + nodes[child]);
            if (nodes[parent] > nodeLimit) return false;
        }
        return true;
    }

private:
    struct Object {
        bool isContainer = false;
        std::size_t references = 0;  // where its references start
        std::uint64_t count = 0;     // references: items, or keys then values
    };

    // One object that lies wholly before the offset table, of a known kind, whose texts hold no U+0000
    // and whose references name objects of the table.
    bool readObject(std::size_t at, Object& object) const {
        const unsigned kind = static_cast<unsigned char>(bytes_[at]) >> 4;
        const unsigned low = static_cast<unsigned char>(bytes_[at]) & 0x0F;
        std::size_t pos = at + 1;
        const std::size_t left = table_ - pos;
        switch (kind) {
        case 0x0:  // null, false, true
            return low == 0x0 || low == 0x8 || low == 0x9;
        case 0x1:  // integer of 1, 2, 4, 8 or 16 bytes
            return low <= 4 && (std::size_t{1} << low) <= left;
        case 0x2:  // real of 4 or 8 bytes
            return (low == 2 || low == 3) && (std::size_t{1} << low) <= left;
        case 0x3:  // date
            return low == 3 && 8 <= left;
        case 0x8:  // uid
            return low + 1u <= left;
        case 0x4:  // data
        case 0x5:  // ASCII text
        case 0x6:  // UTF-16 text
        case 0xA:  // array
        case 0xC:  // set
        case 0xD:  // dictionary
            break;
        default: return false;
        }

        std::uint64_t count = low;
        if (low == 0x0F) {  // the count follows as an integer object
            if (pos >= table_) return false;
            const unsigned marker = static_cast<unsigned char>(bytes_[pos]);
            const std::size_t size = std::size_t{1} << (marker & 0x0F);
            if ((marker >> 4) != 0x1 || (marker & 0x0F) > 3 || 1 + size > table_ - pos) return false;
            count = bigEndian(bytes_, pos + 1, size);
            pos += 1 + size;
        }
        const std::size_t unit = kind == 0x4 || kind == 0x5 ? 1
                                 : kind == 0x6              ? 2
                                 : kind == 0xD              ? 2 * referenceSize_
                                                            : referenceSize_;
        if (count > (table_ - pos) / unit) return false;
        const std::string_view content = bytes_.substr(pos, static_cast<std::size_t>(count) * unit);

        if (kind == 0x5) return content.find('\0') == std::string_view::npos;
        if (kind == 0x6) {
            for (std::size_t i = 0; i < content.size(); i += 2)
                if (content[i] == '\0' && content[i + 1] == '\0') return false;
            return true;
        }
        if (kind == 0x4) return true;

        object.isContainer = true;
        object.references = pos;
        object.count = content.size() / referenceSize_;
        for (std::size_t i = 0; i < object.count; ++i)
            if (bigEndian(bytes_, pos + i * referenceSize_, referenceSize_) >= objects_.size()) return false;
        return true;
    }

    std::string_view bytes_;
    unsigned offsetSize_ = 0;
    unsigned referenceSize_ = 0;
    std::uint64_t root_ = 0;
    std::size_t table_ = 0;
    std::vector<Object> objects_;
};

}  // namespace

bool PropertyListCheck::isReadable(std::string_view bytes) {
    if (isBinary(bytes)) return binaryIsReadable(bytes);
    return bytes.find('\0') == std::string_view::npos;
}

bool PropertyListCheck::binaryIsReadable(std::string_view bytes) {
    BinaryTable table(bytes);
    return table.readTrailer() && table.readObjects() && table.treeIsBounded();
}

}  // namespace platform
