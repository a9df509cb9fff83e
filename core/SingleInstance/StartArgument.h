// The argument a start of the program was given (element 1 of its command line), kept as the bytes
// the command line held: a file name need not be UTF-8 and may look like one of Qt's options.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mervane::core {

class StartArgument
{
public:
    StartArgument() = default;
    explicit StartArgument(QByteArray bytes);

    // Before Qt reads the command line: when element 1 names an existing file or folder, it is the
    // argument and is taken out of argc/argv, so that a file named like a Qt option ("-reverse",
    // "-platform") is opened rather than read as the option. None otherwise.
    static std::optional<StartArgument> takeExistingPath(int& argc, char** argv);
    // After Qt has taken its options out: element 1 of what remains (empty when there is none).
    static StartArgument remaining(int argc, char** argv);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray& bytes() const { return m_bytes; }
    // The argument as text; none when its bytes are not UTF-8 (a name in another encoding).
    std::optional<QString> text() const;

    // The bytes handed to a running window: the path of an existing file or folder is made
    // absolute against this process's working folder (the running window has another); links,
    // base64 texts and other texts go unchanged.
    QByteArray forHandOff() const;

    static bool isUtf8(const QByteArray& bytes);

private:
    QByteArray m_bytes;
};

} // namespace mervane::core
