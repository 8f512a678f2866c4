#pragma once

#include <QFuture>
#include <QStringList>
#include <QTest>

#include "Service.h"

// Small readers of what the fake service saw, shared by the suites.

// The names of a request's form fields, in the order sent.
inline QStringList fieldNames(const devserver::Request& request)
{
    QStringList names;
    for (const auto& field : request.fields)
        names << QString::fromStdString(field.first);
    return names;
}

// A form field's value, or "<absent>" when the request has no such field.
inline QString fieldValue(const devserver::Request& request, const char* name)
{
    return QString::fromStdString(request.field(name).value_or("<absent>"));
}

// Runs the event loop until future has finished; false after the time-out.
template <class T> bool waitFor(const QFuture<T>& future, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, timeoutMs);
}
