#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Api {

// One text field of a request form, sent in the order the operation lists it.
struct Field
{
    QString name;
    QString value;
};
using Fields = std::vector<Field>;

// A fresh 70-character boundary of letters, digits and "+_-.".
QByteArray makeBoundary();

// The multipart/form-data body of fields, byte for byte.
QByteArray multipartBody(const Fields& fields, const QByteArray& boundary);

} // namespace Api
