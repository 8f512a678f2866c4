#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace Api {

// One text field of a request form, sent in the order the operation lists it.
struct Field
{
    QString name;
    QString value;
};
using Fields = std::vector<Field>;

// The boundary: 70 characters of letters, digits and "+", "_", "-", ".".
constexpr int kBoundaryLength = 70;
QByteArray boundaryAlphabet();

// A fresh random boundary.
QByteArray makeBoundary();
// A fresh boundary that occurs in none of the fields (names or values), the
// first of next's that does; next gives random ones unless a test scripts them.
QByteArray makeBoundaryFor(const Fields& fields, const std::function<QByteArray()>& next = makeBoundary);

// A field name as it stands in its part's header: CR LF (or a lone CR or LF)
// written "%0D%0A", a double quote "%22".
QByteArray escapedName(const QString& name);

// The multipart/form-data body of fields, byte for byte: per field the
// delimiter line, the lower-case content-disposition line, the two extra lines
// only for a value outside plain ASCII, an empty line, the value in UTF-8 and
// a line end; then the closing delimiter line.
QByteArray multipartBody(const Fields& fields, const QByteArray& boundary);

} // namespace Api
