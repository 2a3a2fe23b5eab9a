/*
 * Folds the picture's size and cells into a running 64-bit hash, then prints it as text. The hash
 * depends on the order of the bytes mixed in.
 */
#include "puzzle/StageDigest.h"

#include <cstdint>

namespace qor::puzzle {
namespace {

constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint8_t byte) {
    hash ^= byte;
    hash *= FnvPrime;
}

}  // namespace

std::string PictureDigest(const PuzzleState& s) {
    std::uint64_t hash = FnvOffset;
    Mix(hash, static_cast<std::uint8_t>(s.ColCount));
    Mix(hash, static_cast<std::uint8_t>(s.RowCount));
    for (int p = 0; p < PlaneCount; ++p)
        for (int x = 0; x < s.ColCount; ++x) {
            std::uint8_t byte = 0;
            for (int y = 0; y < s.RowCount; ++y) {
                if (s.Solution[p][x][y] != 0) byte = static_cast<std::uint8_t>(byte | 1u << (y % 8));
                // Each column ends its own byte: with 20 rows, bytes are mixed after y = 7, 15 and
                // 19, the last holding four cells in its low bits.
                if (y % 8 == 7 || y == s.RowCount - 1) {
                    Mix(hash, byte);
                    byte = 0;
                }
            }
        }
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first, so leading zeros are kept.
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = digits[hash & 15];
    return text;
}

}  // namespace qor::puzzle
