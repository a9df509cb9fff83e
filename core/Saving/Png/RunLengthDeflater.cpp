#include "core/Saving/Png/RunLengthDeflater.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace mervane::core {
namespace {

constexpr std::size_t BlockBytes = 64 * 1024;
constexpr int MaxCodeBits = 15;
constexpr int MaxCodeLengthBits = 7;
constexpr int LiteralLengthSymbols = 286;
constexpr int EndOfBlock = 256;
constexpr int MinRun = 3;
constexpr int MaxRun = 258;

constexpr std::array<int, 29> LengthBase { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67,
    83, 99, 115, 131, 163, 195, 227, 258 };
constexpr std::array<int, 29> LengthExtra { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5,
    5, 5, 5, 0 };
// The order in which a block header gives the lengths of the code-length code.
constexpr std::array<int, 19> CodeLengthOrder { 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15 };

// The length code (0 to 28) of every match length.
constexpr std::array<std::uint8_t, MaxRun + 1> lengthCodes()
{
    std::array<std::uint8_t, MaxRun + 1> codes {};
    for (int code = 0; code < 29; ++code) {
        const int end = code + 1 < 29 ? LengthBase[std::size_t(code) + 1] : MaxRun + 1;
        for (int length = LengthBase[std::size_t(code)]; length < end && length <= MaxRun; ++length)
            codes[std::size_t(length)] = std::uint8_t(code);
    }
    codes[MaxRun] = 28;
    return codes;
}
constexpr std::array<std::uint8_t, MaxRun + 1> LengthCode = lengthCodes();

// Bits go out from the least significant end, whole bytes at a time; those beyond the end of the
// room are dropped, and the writer marked full.
class BitWriter
{
public:
    BitWriter(std::uint8_t* out, std::size_t capacity)
        : m_out(out)
        , m_end(out + capacity)
    { }

    // At most 32 bits at a time.
    void put(std::uint32_t value, int count)
    {
        m_bits |= std::uint64_t(value) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const auto word = std::uint32_t(m_bits);
            m_bits >>= 32;
            m_count -= 32;
            if (m_end - m_out < 4) {
                m_full = true;
                return;
            }
            m_out[0] = std::uint8_t(word);
            m_out[1] = std::uint8_t(word >> 8);
            m_out[2] = std::uint8_t(word >> 16);
            m_out[3] = std::uint8_t(word >> 24);
            m_out += 4;
        }
    }

    // Pads the last byte with zeros.
    void alignToByte()
    {
        while (m_count > 0) {
            if (m_out == m_end) {
                m_full = true;
                break;
            }
            *m_out++ = std::uint8_t(m_bits);
            m_bits >>= 8;
            m_count = std::max(0, m_count - 8);
        }
        m_bits = 0;
    }

    std::uint8_t* end() const { return m_out; }
    bool full() const { return m_full; }

private:
    std::uint8_t* m_out;
    std::uint8_t* m_end;
    bool m_full = false;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

// Huffman code lengths of at most maxBits for the symbols' frequencies (0 for symbols not used). A
// lone symbol gets a partner, so that every code is complete.
void codeLengths(const std::uint32_t* frequencies, int symbols, int maxBits, std::uint8_t* lengths)
{
    std::fill(lengths, lengths + symbols, std::uint8_t(0));
    std::vector<int> used;
    for (int s = 0; s < symbols; ++s) {
        if (frequencies[s] > 0)
            used.push_back(s);
    }
    if (used.empty())
        return;
    if (used.size() == 1) {
        lengths[used[0]] = 1;
        lengths[used[0] == 0 ? 1 : 0] = 1;
        return;
    }
    // The rarest first; of equals the lower symbol.
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return frequencies[a] < frequencies[b]; });
    const std::size_t leaves = used.size();
    // Nodes 0 .. leaves-1 are the leaves in that order, then the inner nodes as they are made; the
    // two queues (leaves, inner nodes) are each in order of weight.
    std::vector<std::uint64_t> weight(2 * leaves - 1);
    std::vector<std::size_t> parent(2 * leaves - 1, 0);
    for (std::size_t i = 0; i < leaves; ++i)
        weight[i] = frequencies[used[i]];
    std::size_t nextLeaf = 0, nextInner = leaves, made = leaves;
    const auto take = [&]() {
        if (nextLeaf < leaves && (nextInner >= made || weight[nextLeaf] <= weight[nextInner]))
            return nextLeaf++;
        return nextInner++;
    };
    while (made < 2 * leaves - 1) {
        const std::size_t a = take();
        const std::size_t b = take();
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
        ++made;
    }
    // Depths, from the root (the last node) down.
    std::vector<int> depth(2 * leaves - 1, 0);
    for (std::size_t i = 2 * leaves - 1; i-- > 0;)
        depth[i] = i == 2 * leaves - 2 ? 0 : depth[parent[i]] + 1;
    std::array<std::uint32_t, 64> count {};
    for (std::size_t i = 0; i < leaves; ++i)
        ++count[std::size_t(std::min(depth[i], 63))];
    // Too long codes shortened, and the code made whole again by lengthening shorter ones.
    for (int bits = maxBits + 1; bits < 64; ++bits) {
        count[std::size_t(maxBits)] += count[std::size_t(bits)];
        count[std::size_t(bits)] = 0;
    }
    std::uint64_t kraft = 0;
    for (int bits = 1; bits <= maxBits; ++bits)
        kraft += std::uint64_t(count[std::size_t(bits)]) << (maxBits - bits);
    while (kraft > (std::uint64_t(1) << maxBits)) {
        --count[std::size_t(maxBits)];
        for (int bits = maxBits - 1; bits > 0; --bits) {
            if (count[std::size_t(bits)] > 0) {
                --count[std::size_t(bits)];
                count[std::size_t(bits) + 1] += 2;
                break;
            }
        }
        --kraft;
    }
    // The shortest codes to the most frequent symbols.
    std::size_t i = leaves;
    for (int bits = 1; bits <= maxBits; ++bits) {
        for (std::uint32_t n = 0; n < count[std::size_t(bits)]; ++n)
            lengths[used[--i]] = std::uint8_t(bits);
    }
}

// Canonical codes for the lengths, bit-reversed for writing from the least significant end.
void canonicalCodes(const std::uint8_t* lengths, int symbols, std::uint16_t* codes)
{
    std::array<int, MaxCodeBits + 2> count {};
    for (int s = 0; s < symbols; ++s)
        ++count[lengths[s]];
    count[0] = 0;
    std::array<int, MaxCodeBits + 2> next {};
    int code = 0;
    for (int bits = 1; bits <= MaxCodeBits; ++bits) {
        code = (code + count[std::size_t(bits) - 1]) << 1;
        next[std::size_t(bits)] = code;
    }
    for (int s = 0; s < symbols; ++s) {
        const int bits = lengths[s];
        if (bits == 0) {
            codes[s] = 0;
            continue;
        }
        int value = next[std::size_t(bits)]++;
        int reversed = 0;
        for (int b = 0; b < bits; ++b, value >>= 1)
            reversed = (reversed << 1) | (value & 1);
        codes[s] = std::uint16_t(reversed);
    }
}

// One dynamic block of literals and runs at distance one.
class Block
{
public:
    // Tokens: a literal byte below 256, a run of (token − 256) bytes from 256 on.
    void tokenize(const std::uint8_t* data, std::size_t begin, std::size_t end)
    {
        m_tokens.clear();
        m_frequencies.fill(0);
        std::size_t i = begin;
        while (i < end) {
            const std::uint8_t byte = data[i];
            if (i > 0 && byte == data[i - 1] && i + MinRun <= end && data[i + 1] == byte && data[i + 2] == byte) {
                std::size_t run = MinRun;
                const std::size_t limit = std::min<std::size_t>(MaxRun, end - i);
                while (run < limit && data[i + run] == byte)
                    ++run;
                m_tokens.push_back(std::uint16_t(256 + run));
                ++m_frequencies[257 + LengthCode[run]];
                i += run;
            } else {
                m_tokens.push_back(byte);
                ++m_frequencies[byte];
                ++i;
            }
        }
        m_frequencies[EndOfBlock] = 1;
    }

    void write(BitWriter& out, bool final)
    {
        std::array<std::uint8_t, LiteralLengthSymbols> lengths {};
        codeLengths(m_frequencies.data(), LiteralLengthSymbols, MaxCodeBits, lengths.data());
        std::array<std::uint16_t, LiteralLengthSymbols> codes {};
        canonicalCodes(lengths.data(), LiteralLengthSymbols, codes.data());
        int literalCount = LiteralLengthSymbols;
        while (literalCount > 257 && lengths[std::size_t(literalCount) - 1] == 0)
            --literalCount;

        // The code lengths of both codes (the distance code: one code of one bit), run-length coded.
        std::vector<std::uint8_t> all(lengths.begin(), lengths.begin() + literalCount);
        all.push_back(1);
        struct Coded
        {
            std::uint8_t symbol;
            std::uint8_t extra;
        };
        std::vector<Coded> coded;
        std::array<std::uint32_t, 19> clFrequencies {};
        for (std::size_t i = 0; i < all.size();) {
            const std::uint8_t value = all[i];
            std::size_t run = 1;
            while (i + run < all.size() && all[i + run] == value)
                ++run;
            std::size_t left = run;
            if (value == 0) {
                while (left >= 11) {
                    const std::size_t n = std::min<std::size_t>(left, 138);
                    coded.push_back({ 18, std::uint8_t(n - 11) });
                    left -= n;
                }
                if (left >= 3) {
                    coded.push_back({ 17, std::uint8_t(left - 3) });
                    left = 0;
                }
            } else {
                coded.push_back({ value, 0 });
                --left;
                while (left >= 3) {
                    const std::size_t n = std::min<std::size_t>(left, 6);
                    coded.push_back({ 16, std::uint8_t(n - 3) });
                    left -= n;
                }
            }
            for (; left > 0; --left)
                coded.push_back({ value, 0 });
            i += run;
        }
        for (const Coded& c : coded)
            ++clFrequencies[c.symbol];
        std::array<std::uint8_t, 19> clLengths {};
        codeLengths(clFrequencies.data(), 19, MaxCodeLengthBits, clLengths.data());
        std::array<std::uint16_t, 19> clCodes {};
        canonicalCodes(clLengths.data(), 19, clCodes.data());
        int clCount = 19;
        while (clCount > 4 && clLengths[std::size_t(CodeLengthOrder[std::size_t(clCount) - 1])] == 0)
            --clCount;

        out.put(final ? 1 : 0, 1);
        out.put(2, 2);
        out.put(std::uint32_t(literalCount - 257), 5);
        out.put(0, 5); // one distance code
        out.put(std::uint32_t(clCount - 4), 4);
        for (int i = 0; i < clCount; ++i)
            out.put(clLengths[std::size_t(CodeLengthOrder[std::size_t(i)])], 3);
        static constexpr int extraBits[] = { 2, 3, 7 };
        for (const Coded& c : coded) {
            out.put(clCodes[c.symbol], clLengths[c.symbol]);
            if (c.symbol >= 16)
                out.put(c.extra, extraBits[c.symbol - 16]);
        }

        for (const std::uint16_t token : m_tokens) {
            if (token < 256) {
                out.put(codes[token], lengths[token]);
                continue;
            }
            const int run = token - 256;
            const int code = LengthCode[std::size_t(run)];
            out.put(codes[std::size_t(257 + code)], lengths[std::size_t(257 + code)]);
            if (LengthExtra[std::size_t(code)] > 0)
                out.put(std::uint32_t(run - LengthBase[std::size_t(code)]), LengthExtra[std::size_t(code)]);
            out.put(0, 1); // distance one
        }
        out.put(codes[EndOfBlock], lengths[EndOfBlock]);
    }

private:
    std::vector<std::uint16_t> m_tokens;
    std::array<std::uint32_t, LiteralLengthSymbols> m_frequencies {};
};

} // namespace

std::size_t RunLengthDeflater::bound(std::size_t size)
{
    // No byte takes more than nine bits under a Huffman code of its block; a header takes at most
    // about 300 bytes; then the closing block.
    const std::size_t blocks = size / BlockBytes + 1;
    return size + size / 8 + blocks * 320 + 16;
}

std::size_t RunLengthDeflater::compress(
    const std::uint8_t* data, std::size_t size, bool last, std::uint8_t* out, std::size_t capacity)
{
    BitWriter bits(out, capacity);
    Block block;
    for (std::size_t begin = 0; begin < size; begin += BlockBytes) {
        const std::size_t end = std::min(size, begin + BlockBytes);
        block.tokenize(data, begin, end);
        block.write(bits, last && end == size);
        if (bits.full())
            return 0;
    }
    if (size == 0 && last) {
        // A final fixed block with nothing but its end.
        bits.put(1, 1);
        bits.put(1, 2);
        bits.put(0, 7);
    }
    if (!last) {
        // An empty stored block: the part ends on a byte boundary.
        bits.put(0, 3);
        bits.alignToByte();
        bits.put(0xFFFF0000u, 32);
    }
    bits.alignToByte();
    return bits.full() ? 0 : std::size_t(bits.end() - out);
}

} // namespace mervane::core
