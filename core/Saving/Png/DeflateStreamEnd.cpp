/*
 * Walks a raw deflate stream block by block, decoding symbols only to learn how many bits they
 * take and producing no output. One bit reader carries the position through the whole walk, while
 * the two Huffman tables are rebuilt for each compressed block before its symbols are skipped.
 * Damage comes back as false or -1 from the helpers, and running off the data sets a lasting flag
 * that the loops test, so a cut stream ends the walk. reopen() relies on the two bit positions
 * from find() and writes to the buffer only after both the walk and the capacity check have
 * passed.
 */
#include "core/Saving/Png/DeflateStreamEnd.h"

#include <array>
#include <cstring>

namespace mervane::core {
namespace {

constexpr int MaxBits = 15;
constexpr int FastBits = 10;
constexpr int EndOfBlockSymbol = 256;

constexpr std::array<std::uint8_t, 29> LengthExtraBits { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4,
    4, 4, 4, 5, 5, 5, 5, 0 };
constexpr std::array<std::uint8_t, 30> DistanceExtraBits { 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8,
    9, 9, 10, 10, 11, 11, 12, 12, 13, 13 };
constexpr std::array<std::uint8_t, 19> CodeLengthsOrder { 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1,
    15 };

// Bits from the least significant end of each byte; reading past the end gives zeros and marks
// the reader overrun.
class EndBitReader
{
public:
    EndBitReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    // The next 24 bits, not consumed.
    std::uint32_t peek() const
    {
        const std::size_t at = std::size_t(m_position / 8);
        std::uint32_t word = 0;
        // Four bytes are gathered because up to 7 bits are shifted away below: 32 - 7 still leaves
        // the 24 that callers may ask for.
        for (std::size_t i = 0; i < 4 && at + i < m_size; ++i)
            word |= std::uint32_t(m_data[at + i]) << (8 * i);
        return word >> (m_position % 8);
    }

    // At most 24 bits.
    std::uint32_t take(int count)
    {
        const std::uint32_t value = peek() & ((std::uint32_t(1) << count) - 1);
        skip(std::uint64_t(count));
        return value;
    }

    void skip(std::uint64_t count)
    {
        m_position += count;
        // The flag stays set once raised, so a caller may take several fields and test it once
        // afterwards.
        m_overrun = m_overrun || m_position > std::uint64_t(m_size) * 8;
    }

    // At bit 3 this skips 5 bits; on a boundary the outer remainder turns 8 into 0, so no whole
    // byte is lost.
    void alignToByte() { skip((8 - m_position % 8) % 8); }

    std::uint64_t position() const { return m_position; }
    bool overrun() const { return m_overrun; }

private:
    // Borrowed, not copied: the bytes must outlive the reader.
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::uint64_t m_position = 0;
    bool m_overrun = false;
};

// A canonical Huffman code read a table look-up at a time for codes of up to FastBits bits, and a
// bit at a time beyond.
class EndHuffmanCode
{
public:
    // False for lengths that over-fill the code; an incomplete code is accepted, as inflaters accept
    // a distance code of one symbol.
    bool build(const std::uint8_t* lengths, int symbols)
    {
        m_count.fill(0);
        for (int s = 0; s < symbols; ++s)
            ++m_count[lengths[s]];
        m_count[0] = 0;
        int left = 1;
        for (int bits = 1; bits <= MaxBits; ++bits) {
            // Tracks how many codes of this length are still free. Three codes of length 1 give 1
            // * 2 - 3 = -1, which is refused; a single one leaves 1 free and passes.
            left = left * 2 - m_count[std::size_t(bits)];
            if (left < 0)
                return false;
        }
        std::array<std::uint16_t, MaxBits + 2> offset {};
        for (int bits = 1; bits <= MaxBits; ++bits)
            offset[std::size_t(bits) + 1] = std::uint16_t(offset[std::size_t(bits)] + m_count[std::size_t(bits)]);
        for (int s = 0; s < symbols; ++s) {
            // Symbols end up ordered by length, then by value, which is canonical order. Entries
            // left from an earlier build do no harm, since only as many as m_count adds up to are
            // read.
            if (lengths[s] != 0)
                m_sorted[offset[lengths[s]]++] = std::uint16_t(s);
        }
        // The fast table: each code's bits reversed (the order they are read in), every entry whose
        // low bits are that code.
        m_fast.fill(0);
        int code = 0;
        std::size_t index = 0;
        for (int bits = 1; bits <= FastBits; ++bits) {
            for (int n = 0; n < m_count[std::size_t(bits)]; ++n, ++code, ++index) {
                int reversed = 0;
                for (int b = 0; b < bits; ++b)
                    reversed |= ((code >> b) & 1) << (bits - 1 - b);
                // Symbol above, length in the low four bits. The length is at least 1, so an entry
                // of 0 can stand for "no short code".
                const std::uint16_t entry = std::uint16_t(m_sorted[index] << 4 | bits);
                // The 3-bit code 110 reverses to 011, so it fills entries 3, 11, 19 and so on in
                // steps of 8, whatever bits follow it.
                for (int fill = reversed; fill < (1 << FastBits); fill += 1 << bits)
                    m_fast[std::size_t(fill)] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 for bits that are no code.
    int decode(EndBitReader& in) const
    {
        const std::uint32_t bits = in.peek();
        const std::uint16_t entry = m_fast[bits & ((1u << FastBits) - 1)];
        if (entry != 0) {
            in.skip(entry & 15);
            return entry >> 4;
        }
        int code = 0;
        int first = 0;
        int index = 0;
        // Here `first` is the lowest code of the current length and `index` the number of symbols
        // with shorter codes. With lengths 1, 2, 3, 3 and the bits 1, 1, 0, lengths 1 and 2 fail
        // (1 is not below 1, 3 not below 3); at length 3 the code is 6, `first` 6 and `index` 2,
        // giving m_sorted[2].
        for (int length = 1; length <= MaxBits; ++length) {
            code |= int((bits >> (length - 1)) & 1);
            const int count = m_count[std::size_t(length)];
            if (code < first + count) {
                in.skip(std::uint64_t(length));
                return m_sorted[std::size_t(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<std::uint16_t, MaxBits + 1> m_count {};
    std::array<std::uint16_t, 288> m_sorted {};
    std::array<std::uint16_t, 1 << FastBits> m_fast {};
};

// The codes of a dynamic block, read from its header; false for a damaged one.
bool readDynamicCodes(EndBitReader& in, EndHuffmanCode& literals, EndHuffmanCode& distances)
{
    const int literalCount = int(in.take(5)) + 257;
    const int distanceCount = int(in.take(5)) + 1;
    const int codeLengthCount = int(in.take(4)) + 4;
    // Five bits can express up to 288 and 32, so this check also keeps the total within the 316
    // entries of `lengths`.
    if (literalCount > 286 || distanceCount > 30)
        return false;
    std::array<std::uint8_t, 19> codeLengthLengths {};
    // Lengths come in the order of CodeLengthsOrder, and those not sent stay 0, meaning the symbol
    // is unused.
    for (int i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[CodeLengthsOrder[std::size_t(i)]] = std::uint8_t(in.take(3));
    EndHuffmanCode codeLengths;
    if (!codeLengths.build(codeLengthLengths.data(), 19))
        return false;
    std::array<std::uint8_t, 286 + 30> lengths {};
    const int total = literalCount + distanceCount;
    // Both codes' lengths form one sequence, so a repeat may begin among the literals and run on
    // into the distances.
    for (int i = 0; i < total;) {
        const int symbol = codeLengths.decode(in);
        if (symbol < 0 || in.overrun())
            return false;
        if (symbol < 16) {
            lengths[std::size_t(i++)] = std::uint8_t(symbol);
            continue;
        }
        std::uint8_t value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;
            value = lengths[std::size_t(i) - 1];
            repeat = 3 + int(in.take(2));
        } else if (symbol == 17) {
            repeat = 3 + int(in.take(3));
        } else {
            repeat = 11 + int(in.take(7));
        }
        // Tested before writing, as a repeat can be as long as 138 entries.
        if (i + repeat > total)
            return false;
        for (; repeat > 0; --repeat)
            lengths[std::size_t(i++)] = value;
    }
    // Without a code for this symbol the block could never end.
    if (lengths[EndOfBlockSymbol] == 0)
        return false;
    return literals.build(lengths.data(), literalCount)
        && distances.build(lengths.data() + literalCount, distanceCount);
}

void fixedCodes(EndHuffmanCode& literals, EndHuffmanCode& distances)
{
    std::array<std::uint8_t, 288> lengths {};
    for (int s = 0; s < 288; ++s)
        lengths[std::size_t(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    // These fixed lengths never over-fill a code, so the results of build() need no test.
    literals.build(lengths.data(), 288);
    std::array<std::uint8_t, 30> distanceLengths {};
    distanceLengths.fill(5);
    distances.build(distanceLengths.data(), 30);
}

// Reads the symbols of a block up to its end; false for a damaged one.
bool skipSymbols(EndBitReader& in, const EndHuffmanCode& literals, const EndHuffmanCode& distances)
{
    for (;;) {
        const int symbol = literals.decode(in);
        // Past the end the reader yields zeros, which may decode as valid symbols for ever; the
        // overrun test is what stops the loop.
        if (symbol < 0 || in.overrun())
            return false;
        if (symbol < EndOfBlockSymbol)
            continue;
        if (symbol == EndOfBlockSymbol)
            return true;
        if (symbol > 285)
            return false;
        // The order is fixed by the format: length extra bits, distance code, distance extra bits.
        // Symbol 265 gives index 8, hence one extra bit.
        in.skip(LengthExtraBits[std::size_t(symbol - 257)]);
        const int distance = distances.decode(in);
        if (distance < 0 || distance >= 30)
            return false;
        in.skip(DistanceExtraBits[std::size_t(distance)]);
    }
}

} // namespace

std::optional<DeflateStreamEnd::Bits> DeflateStreamEnd::find(const std::uint8_t* data, std::size_t size)
{
    EndBitReader in(data, size);
    EndHuffmanCode literals;
    EndHuffmanCode distances;
    for (;;) {
        // Taken before the header is read, so it points at the block's final flag, the bit that
        // reopen() clears.
        const std::uint64_t start = in.position();
        const bool final = in.take(1) != 0;
        const std::uint32_t type = in.take(2);
        if (type == 0) {
            in.alignToByte();
            const std::uint32_t length = in.take(16);
            const std::uint32_t check = in.take(16);
            // The zeros read past the end fail here too: empty input gives 0 ^ 0, not 0xFFFF.
            if ((length ^ check) != 0xFFFF)
                return std::nullopt;
            in.skip(std::uint64_t(length) * 8);
        } else if (type == 1) {
            fixedCodes(literals, distances);
            if (!skipSymbols(in, literals, distances))
                return std::nullopt;
        } else if (type == 2) {
            if (!readDynamicCodes(in, literals, distances) || !skipSymbols(in, literals, distances))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (in.overrun())
            return std::nullopt;
        if (final) {
            // A stream ending at bit 13 needs (13 + 7) / 8 = 2 bytes; a larger size means trailing
            // bytes.
            if ((in.position() + 7) / 8 != size)
                return std::nullopt;
            return Bits { start, in.position() };
        }
    }
}

std::size_t DeflateStreamEnd::reopen(std::uint8_t* data, std::size_t size, std::size_t capacity)
{
    const std::optional<Bits> bits = find(data, size);
    if (!bits)
        return 0;
    // The empty stored block's three header bits, then the rest of their byte, then its length
    // and the length's complement.
    const std::size_t headerEnd = std::size_t((bits->end + 3 + 7) / 8);
    // With an end at bit 13 the header fits in byte 2 and the part grows by 4; at bit 14 it spills
    // into a third byte and grows by 5.
    const std::size_t length = headerEnd + 4;
    if (length > capacity)
        return 0;
    data[bits->lastBlock / 8] &= std::uint8_t(~(1u << (bits->lastBlock % 8)));
    // The unused high bits must become 0, since the new block's header starts there and three zero
    // bits mean "not final, stored". With the end on a byte boundary, the loop below supplies that
    // zero byte instead.
    if (bits->end % 8 != 0)
        data[bits->end / 8] &= std::uint8_t((1u << (bits->end % 8)) - 1);
    for (std::size_t i = size; i < headerEnd; ++i)
        data[i] = 0;
    static constexpr std::uint8_t emptyLength[] = { 0x00, 0x00, 0xFF, 0xFF };
    std::memcpy(data + headerEnd, emptyLength, sizeof emptyLength);
    return length;
}

} // namespace mervane::core
