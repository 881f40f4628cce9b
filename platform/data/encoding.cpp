/*
 * Passes strings through Qt's hashing and encoding functions as raw bytes, with no character
 * conversion on the way in or out.
 */
#include "platform/data/encoding.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace plat {

namespace {
// Pointer and length are both given, so NUL bytes inside the text survive; stringOf does the same
// on the way back.
QByteArray bytesOf(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
std::string stringOf(const QByteArray& b) {
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
}  // namespace

std::string md5Hex(std::string_view bytes) {
    return stringOf(QCryptographicHash::hash(bytesOf(bytes), QCryptographicHash::Md5).toHex());
}

std::string base64Encode(std::string_view bytes) {
    return stringOf(bytesOf(bytes).toBase64());
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Without the abort flag Qt would skip invalid characters and decode the rest.
    auto decoded =
        QByteArray::fromBase64Encoding(bytesOf(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return stringOf(*decoded);
}

std::string urlEscape(std::string_view text) {
    // On the bytes: text that is not UTF-8 must not turn into replacement characters.
    return stringOf(bytesOf(text).toPercentEncoding());
}

}  // namespace plat
