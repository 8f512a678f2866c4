#pragma once

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include "Service.h"

// The loads under test, driven one way: start, path, busy flag, emptiness
// and, where the screen shows it, failure.
namespace ServiceLoads {

// One load as the tests drive it: how to start it, its path, whether it is
// still busy and whether it holds anything.
struct Load
{
    std::function<QFuture<void>()> start;
    std::string path;
    std::function<bool()> busy;
    std::function<bool()> empty;
    // Whether the latest load ended without a usable reply, for a load whose
    // screen says so; empty for the others.
    std::function<bool()> failed = {};
};

// Every load by name; the state objects come from the app's registry.
QHash<QString, Load> loads();
// A request's fields as "name=value", in order.
QStringList fieldsOf(const devserver::Request& request);
// A reply for path whose second element has a value of the wrong kind.
std::string badElementReply(const std::string& path);

} // namespace ServiceLoads
