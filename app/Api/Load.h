#pragma once

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ApiClient.h"
#include "Requests.h"

namespace Api {

// One list or record load of a state object: its busy flag and the
// generation that tells the latest load from the ones it superseded.
class Load final
{
public:
    bool isBusy() const { return m_busy; }
    // The latest load ended without a usable reply: a page shows that it
    // could not load (with a retry), not its empty state.
    bool hasFailed() const { return m_failed; }
    void setFailed(bool failed) { m_failed = failed; }
    // Starts a load: a new generation, busy.
    quint64 begin()
    {
        m_busy = true;
        m_failed = false;
        return ++m_generation;
    }
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    // Ends the load of generation, when it is still the latest.
    bool finish(quint64 generation)
    {
        if (!isCurrent(generation))
            return false;
        m_busy = false;
        return true;
    }
    // Drops whatever load is in flight (its reply will be ignored).
    void cancel()
    {
        ++m_generation;
        m_busy = false;
        m_failed = false;
    }

private:
    quint64 m_generation = 0;
    bool m_busy = false;
    bool m_failed = false;
};

// For a reply whose values are all optional: an error reply (a status other
// than 200) without key is a load that did not come, not a reply without
// values, and throws so that the load fails.
inline void requireOnError(const Reply& reply, const char* key)
{
    if (reply.status != 200 && !(reply.json.is_object() && reply.json.contains(key)))
        throw std::runtime_error("error reply without its values");
}

template <class T> struct LoadSpec
{
    QString path = {};
    Fields fields = {};
    // Reads the whole reply into a value; throwing (a reply of the wrong
    // shape) commits nothing.
    std::function<T(const Reply&)> parse = {};
    // Stores the value in one step.
    std::function<void(T&&)> commit = {};
    // The latest load ended without committing (no usable reply, or a bad one).
    std::function<void()> onFailure = {};
    // parse reads nothing but the reply (no state, no log), so a large reply
    // is read on a worker thread and only committed on this one.
    bool parseAside = false;
    // Logs the reply under this label before it is read.
    QString replyLabel = {};
};

// The load pattern: sets the busy flag and notifies, sends, parses the whole
// reply into a temporary (once it met its path's reply contract: a list
// without the rows' keys, a list that is not there, a record without its
// figures end the load failed, never empty) and commits it in one step,
// then clears the flag and
// notifies on every path. A reply of a load that a later one superseded is
// dropped, and leaves the flag to the later load. owner is the operation's
// context and owns load.
template <class T, Notifying Owner> QFuture<void> load(Owner* owner, Load& load, LoadSpec<T> spec)
{
    const quint64 generation = load.begin();
    owner->notifyListeners();
    auto committed = std::make_shared<bool>(false);
    Operation operation;
    operation.path = std::move(spec.path);
    operation.fields = std::move(spec.fields);
    operation.replyLabel = std::move(spec.replyLabel);
    // Its reply is checked against the path's contract before parse sees it.
    operation.isLoad = true;
    if (spec.parseAside) {
        operation.prepare = [parse = spec.parse](const Reply& reply) -> std::shared_ptr<void> {
            return std::make_shared<T>(parse(reply));
        };
    }
    operation.onReply = [&load, generation, committed, parse = std::move(spec.parse),
                         commit = std::move(spec.commit)](const Reply& reply) {
        if (!load.isCurrent(generation))
            return;
        // Read already, off the UI thread, when the reply was large.
        T value = reply.prepared ? std::move(*std::static_pointer_cast<T>(reply.prepared)) : parse(reply);
        commit(std::move(value));
        *committed = true;
    };
    operation.finally = [owner, &load, generation, committed, onFailure = std::move(spec.onFailure)] {
        if (!load.finish(generation))
            return;
        load.setFailed(!*committed);
        if (!*committed && onFailure)
            onFailure();
        owner->notifyListeners();
    };
    return send(owner, std::move(operation));
}

} // namespace Api
