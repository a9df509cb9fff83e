/*
 * Turns the bytes of a language file into a LanguageModel without building a JSON tree. The bytes
 * are decoded to text by their byte-order mark, encoded again as UTF-8 and pushed through a
 * Boost.JSON parser, whose events the handler writes straight into the record. The handler tracks
 * the nesting depth and the current key, and these two decide whether a value is stored, skipped
 * or refused. A refusal stops the parser and surfaces as LanguageFileError, so a partly filled
 * record does not reach the caller.
 */
#include "core/Localization/LanguageSourceGenerationContext.h"

#include "core/Localization/LanguageErrors.h"

#include <QStringDecoder>

#include <boost/json/basic_parser_impl.hpp>

#include <string>
#include <string_view>
#include <system_error>

namespace mervane::core {

namespace {

namespace json = boost::json;

// Streaming handler: fills the record member by member and fails on the first value of a wrong type, so that a
// bad value is an error even when a later member repeats the key.
class LanguageFileHandler
{
public:
    // The parser requires these limits of its handler; the largest size_t sets no bound of its
    // own, as the read in TranslationManager already caps the file size.
    static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

    explicit LanguageFileHandler(LanguageModel* model)
        : m_model(model)
    { }

    const std::string& problem() const { return m_problem; }

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }

    bool on_object_begin(json::error_code& ec)
    {
        if (m_depth == 0) {
            m_depth = 1;
            return true;
        }
        return beginContainer(ec);
    }
    bool on_object_end(std::size_t, json::error_code&)
    {
        --m_depth;
        return true;
    }
    bool on_array_begin(json::error_code& ec)
    {
        if (m_depth == 0)
            return fail(ec, "the language file is not a JSON object");
        return beginContainer(ec);
    }
    bool on_array_end(std::size_t, json::error_code&)
    {
        --m_depth;
        return true;
    }

    bool on_key_part(json::string_view s, std::size_t, json::error_code&)
    {
        // A name can arrive in pieces, the last of which goes to on_key. Names below the root's
        // members are not collected, as they cannot be text keys.
        if (m_depth == 1)
            m_buffer.append(s.data(), s.size());
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code&)
    {
        if (m_depth == 1) {
            m_buffer.append(s.data(), s.size());
            // An unknown name leaves m_key empty, which is what makes the events that follow skip
            // its value.
            m_key = languageKeyFromName(std::string_view(m_buffer));
            m_buffer.clear();
        }
        return true;
    }

    bool on_string_part(json::string_view s, std::size_t, json::error_code& ec)
    {
        if (m_depth == 0)
            return fail(ec, "the language file is not a JSON object");
        if (m_depth == 1 && m_key)
            m_buffer.append(s.data(), s.size());
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code& ec)
    {
        if (m_depth == 0)
            return fail(ec, "the language file is not a JSON object");
        if (m_depth == 1 && m_key) {
            m_buffer.append(s.data(), s.size());
            QString text = QString::fromUtf8(m_buffer.data(), static_cast<qsizetype>(m_buffer.size()));
            if (text.isNull())
                text = QStringLiteral(""); // present but empty, unlike an absent text
            m_model->setText(*m_key, std::move(text));
            m_buffer.clear();
        }
        return true;
    }

    bool on_null(json::error_code& ec)
    {
        if (m_depth == 0)
            return fail(ec, "the language file is not a JSON object");
        // Clears a text set by an earlier member of the same name: "ScrollToZoom": "a" followed by
        // "ScrollToZoom": null ends as absent.
        if (m_depth == 1 && m_key)
            m_model->setText(*m_key, std::nullopt);
        return true;
    }

    bool on_number_part(json::string_view, json::error_code& ec) { return scalar(ec); }
    bool on_int64(std::int64_t, json::string_view, json::error_code& ec) { return scalar(ec); }
    bool on_uint64(std::uint64_t, json::string_view, json::error_code& ec) { return scalar(ec); }
    bool on_double(double, json::string_view, json::error_code& ec) { return scalar(ec); }
    bool on_bool(bool, json::error_code& ec) { return scalar(ec); }

    bool on_comment_part(json::string_view, json::error_code& ec) { return fail(ec, "comments are not allowed"); }
    bool on_comment(json::string_view, json::error_code& ec) { return fail(ec, "comments are not allowed"); }

private:
    // Opens an object or array below the root. In {"x": {"ScrollToZoom": 1}}, with x an unknown
    // name, the depth goes to 2, where the inner name is not looked up, so the 1 is skipped; the
    // end event brings the depth back to 1.
    bool beginContainer(json::error_code& ec)
    {
        if (m_depth == 1 && m_key)
            return wrongType(ec);
        ++m_depth;
        return true;
    }

    // A number or a boolean: fine inside a skipped value, an error as a key's value or as the whole document.
    bool scalar(json::error_code& ec)
    {
        if (m_depth == 0)
            return fail(ec, "the language file is not a JSON object");
        if (m_depth == 1 && m_key)
            return wrongType(ec);
        return true;
    }

    bool wrongType(json::error_code& ec)
    {
        return fail(ec, "the value of \"" + std::string(languageKeyName(*m_key)) + "\" is neither a string nor null");
    }

    // Setting ec and returning false stops the parser; the stored problem gives readText a clearer
    // message than the generic error code.
    bool fail(json::error_code& ec, std::string problem)
    {
        m_problem = std::move(problem);
        ec = std::make_error_code(std::errc::invalid_argument);
        return false;
    }

    LanguageModel* m_model;
    // 0 before and after the root, 1 among its members, 2 or more inside a skipped value.
    int m_depth = 0;
    // The key of the latest root member, empty when its name is unknown.
    std::optional<LanguageKey> m_key;
    // Shared by names and texts, so each must empty it on completion or its characters would run
    // into the next.
    std::string m_buffer;
    std::string m_problem;
};

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < static_cast<qsizetype>(mark.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char b : mark) {
        // Where char is signed, the byte 0xEF reads as -17 and would not equal the mark's 239
        // without the cast.
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    }
    return true;
}

bool isJsonWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

const LanguageSourceGenerationContext& LanguageSourceGenerationContext::Default()
{
    static const LanguageSourceGenerationContext instance;
    return instance;
}

QString LanguageSourceGenerationContext::decodeFileText(const QByteArray& bytes)
{
    // The UTF-32 little-endian mark begins like the UTF-16 one, so it is tested first.
    struct Mark
    {
        std::initializer_list<unsigned char> bytes;
        QStringConverter::Encoding encoding;
    };
    const Mark marks[] = {
        { { 0xEF, 0xBB, 0xBF }, QStringConverter::Utf8 },
        { { 0xFF, 0xFE, 0x00, 0x00 }, QStringConverter::Utf32LE },
        { { 0x00, 0x00, 0xFE, 0xFF }, QStringConverter::Utf32BE },
        { { 0xFF, 0xFE }, QStringConverter::Utf16LE },
        { { 0xFE, 0xFF }, QStringConverter::Utf16BE },
    };
    for (const Mark& mark : marks) {
        if (startsWith(bytes, mark.bytes)) {
            QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
            return decoder.decode(QByteArrayView(bytes).sliced(static_cast<qsizetype>(mark.bytes.size())));
        }
    }
    return QString::fromUtf8(bytes); // invalid sequences become U+FFFD
}

std::shared_ptr<LanguageModel> LanguageSourceGenerationContext::readFile(const QByteArray& bytes) const
{
    return readText(decodeFileText(bytes));
}

std::shared_ptr<LanguageModel> LanguageSourceGenerationContext::readText(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    auto model = std::make_shared<LanguageModel>();

    json::parse_options options;
    options.allow_trailing_commas = true;
    options.allow_comments = false;
    options.max_depth = kMaxDepth;
    json::basic_parser<LanguageFileHandler> parser(options, model.get());

    json::error_code ec;
    const auto size = static_cast<std::size_t>(utf8.size());
    // The false says that no further input follows, so a file that breaks off in the middle is an
    // error. The parser reports how far it read and does not itself refuse what comes after the
    // object.
    std::size_t used = parser.write_some(false, utf8.constData(), size, ec);
    if (ec) {
        // Empty when the parser and not the handler found the error, for example a missing colon.
        const std::string& problem = parser.handler().problem();
        throw LanguageFileError(problem.empty() ? "invalid language file: " + ec.message() : problem);
    }
    // For "{}" and a newline, used reaches the size 3 and the read succeeds; for "{} x" it stops
    // at 3 of 4 and the read fails.
    while (used < size && isJsonWhitespace(utf8[static_cast<qsizetype>(used)]))
        ++used;
    if (used != size)
        throw LanguageFileError("invalid language file: more text follows the object");
    return model;
}

} // namespace mervane::core
