#pragma once

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

#include "Api/Multipart.h"

class QObject;

namespace Api {
struct Reply;
}

// The outcome of an action the student started, read the same way for every
// one of them: it ends in what was asked for or in a message in words, never
// in nothing. A reply the path's family lets through goes to the action's
// handler, which acts on it and says whether it could; whatever else comes
// back (no whole reply, an error page, a body that is not JSON, a reply
// without what the handler needs) is said in one short message bar.
namespace ActionReply {

struct Action
{
    QString path = {};
    Api::Fields fields = {};
    // Logs a parsed reply under this label first.
    QString replyLabel = {};
    // A JSON reply that the path's family lets through (status 200 on the
    // status-first paths). Acts on it, showing what it has to show, and
    // returns true; returns false, having shown nothing, when the reply is
    // not of the shape the action reads.
    std::function<bool(const Api::Reply&)> onReply = {};
    // Status-first paths only: a JSON reply with another status. Returns true
    // when it told the student about it; unset or false says `failed`.
    std::function<bool(const Api::Reply&)> onRefused = {};
    // A reply of no use, just before it is said (a debug line).
    std::function<void(const Api::Reply&)> onUnusable = {};
    // On every outcome, last: clear the busy flags and notify.
    std::function<void()> finally = {};
    // What a reply of no use says; empty: the service could not complete the
    // request. Without a whole reply the transport's own words are said.
    QString failed = {};
};

// Sends action through Api::send with context as its context.
QFuture<void> send(QObject* context, Action action);

// A reply's text value, trimmed; empty when it is absent, not text or blank.
QString text(const Api::Reply& reply, const char* key);
// A reply's JSON true or false; none for anything else (absent, null, "true").
std::optional<bool> flag(const Api::Reply& reply, const char* key);

} // namespace ActionReply
