#include "Multipart.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Api {

namespace {

const char kBoundaryAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+_-.";

bool isPlainAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x7F; });
}

} // namespace

QByteArray escapedName(const QString& name)
{
    // As browsers do (RFC 7578 section 2): a line break - CR LF, or a lone CR
    // or LF - becomes "%0D%0A" and a double quote "%22"; nothing else changes.
    const QByteArray bytes = name.toUtf8();
    QByteArray escaped;
    escaped.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            escaped += "%0D%0A";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            escaped += "%0D%0A";
        } else if (c == '"') {
            escaped += "%22";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray boundaryAlphabet()
{
    return QByteArray(kBoundaryAlphabet);
}

QByteArray makeBoundary()
{
    constexpr int alphabetSize = int(sizeof(kBoundaryAlphabet)) - 1;
    QByteArray boundary;
    boundary.reserve(kBoundaryLength);
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < kBoundaryLength; ++i)
        boundary.append(kBoundaryAlphabet[random->bounded(alphabetSize)]);
    return boundary;
}

QByteArray makeBoundaryFor(const Fields& fields, const std::function<QByteArray()>& next)
{
    // A boundary must not occur inside the parts; with 70 random characters
    // it practically never does, but a value could be made to hold one.
    while (true) {
        const QByteArray boundary = next();
        const bool clash = std::any_of(fields.begin(), fields.end(), [&boundary](const Field& field) {
            return field.value.toUtf8().contains(boundary) || field.name.toUtf8().contains(boundary);
        });
        if (!clash)
            return boundary;
    }
}

QByteArray multipartBody(const Fields& fields, const QByteArray& boundary)
{
    QByteArray body;
    for (const Field& field : fields) {
        const QByteArray value = field.value.toUtf8();
        body += "--" + boundary + "\r\n";
        body += "content-disposition: form-data; name=\"" + escapedName(field.name) + "\"\r\n";
        if (!isPlainAscii(value)) {
            body += "content-type: text/plain; charset=utf-8\r\n";
            body += "content-transfer-encoding: binary\r\n";
        }
        body += "\r\n";
        body += value;
        body += "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

} // namespace Api
