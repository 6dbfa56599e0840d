#include "core/StreamInflater.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr std::size_t kMiB = std::size_t{1024} * 1024;
// Moving a buffer this long to lengthen it costs little; a longer one has the rest of its room reserved
// once (fresh address space, which costs page faults), so that it never moves again.
constexpr std::size_t kMovesUpTo = 8 * kMiB;
// Deflate never packs more than 1032 bytes into one, so a stream inflates to at most this many times its
// size: no more room than that is reserved.
constexpr std::size_t kLargestRatio = 1032;
// Room reserved at most: beyond it (a maximum set that high) the buffer moves again as it grows.
constexpr std::size_t kMostReserved = 1024 * kMiB;

// The first bytes of the stream, wherever its pieces split them.
std::array<unsigned char, 4> head(std::span<const std::string_view> pieces) {
    std::array<unsigned char, 4> bytes{};
    std::size_t filled = 0;
    for (std::string_view piece : pieces)
        for (std::size_t i = 0; i < piece.size() && filled < bytes.size(); ++i)
            bytes[filled++] = static_cast<unsigned char>(piece[i]);
    return bytes;
}

// The wrapper as zlib's window bits 47 read it: gzip after its magic bytes, zlib otherwise. ISA-L passes
// over two things zlib refuses, so they are refused here: a zlib window beyond 32 KiB and gzip's reserved
// flags.
std::optional<std::uint32_t> wrapper(std::span<const std::string_view> pieces) {
    const std::array<unsigned char, 4> bytes = head(pieces);
    if (bytes[0] == 0x1F && bytes[1] == 0x8B) {
        if ((bytes[3] & 0xE0) != 0) return std::nullopt;
        return ISAL_GZIP;
    }
    if ((bytes[0] >> 4) > 7) return std::nullopt;
    return ISAL_ZLIB;
}

}  // namespace

std::optional<std::string> StreamInflater::inflate(std::span<const std::string_view> pieces, std::size_t maximumBytes) {
    std::size_t fullLength = 0;
    for (std::string_view piece : pieces) fullLength += piece.size();
    if (fullLength == 0) return std::nullopt;
    const std::optional<std::uint32_t> crcFlag = wrapper(pieces);
    if (!crcFlag) return std::nullopt;

    const std::size_t halfLength = std::max<std::size_t>(fullLength / 2, 1);
    // One byte more than allowed: a stream that fills it is too large.
    const std::size_t bufferLimit =
        maximumBytes < std::numeric_limits<std::size_t>::max() - kPadding ? maximumBytes + 1 : maximumBytes;
    // Once long, the buffer's whole room is reserved, so lengthening it never moves what is there (no old
    // and new copy alive together); memory is taken only as it is lengthened and written.
    const std::size_t initialLength = std::min(fullLength + halfLength, bufferLimit);
    const std::size_t mostInflated =
        fullLength <= kMostReserved / kLargestRatio ? initialLength + fullLength * kLargestRatio : kMostReserved;
    const std::size_t room = std::min({bufferLimit, mostInflated, kMostReserved});
    std::string buffer;
    auto lengthen = [&buffer, room](std::size_t length) {
        if (length > kMovesUpTo && buffer.capacity() < room + kPadding) buffer.reserve(room + kPadding);
        if (buffer.capacity() < length + kPadding) buffer.reserve(length + kPadding);
        buffer.resize(length);
    };
    lengthen(initialLength);

    // The state holds a 64 KiB window and its tables: too large for a thread's stack.
    auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    state->crc_flag = *crcFlag;
    std::size_t nextPiece = 0;
    std::size_t produced = 0;
    for (;;) {
        while (state->avail_in == 0 && nextPiece < pieces.size()) {
            const std::string_view piece = pieces[nextPiece++];
            state->next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(piece.data()));
            state->avail_in = static_cast<std::uint32_t>(piece.size());
        }
        if (produced >= buffer.size()) {
            if (buffer.size() > maximumBytes) return std::nullopt;
            lengthen(std::min(buffer.size() + halfLength, bufferLimit));
        }
        const std::uint32_t availableIn = state->avail_in;
        state->next_out = reinterpret_cast<std::uint8_t*>(buffer.data() + produced);
        state->avail_out = static_cast<std::uint32_t>(
            std::min<std::size_t>(buffer.size() - produced, std::numeric_limits<std::uint32_t>::max()));
        const std::uint32_t availableOut = state->avail_out;
        if (isal_inflate(state.get()) != ISAL_DECOMP_OK) return std::nullopt;
        produced += availableOut - state->avail_out;
        if (state->block_state == ISAL_BLOCK_FINISH) break;
        // Nothing more to read and room left over: the stream is cut short. Neither read nor written:
        // it cannot progress.
        const bool noMoreInput = state->avail_in == 0 && nextPiece == pieces.size();
        if ((noMoreInput && state->avail_out > 0) ||
            (state->avail_in == availableIn && state->avail_out == availableOut))
            return std::nullopt;
    }
    if (produced > maximumBytes) return std::nullopt;
    buffer.resize(produced);
    return buffer;
}
