#include "Multipart.h"

#include <QRandomGenerator>

namespace Api {

namespace {

const char kBoundaryAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+_-.";
constexpr int kBoundaryLength = 70;

QByteArray escapedName(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    bytes.replace("\r\n", "%0D%0A");
    bytes.replace('"', "%22");
    return bytes;
}

bool isPlainAscii(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    }
    return true;
}

} // namespace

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
