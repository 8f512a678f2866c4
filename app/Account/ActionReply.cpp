/*
 * Sends an action through Api::send and ends it either in a handler's own result or in one
 * message. A handler answers by its return value: true ends the matter, while false or a
 * std::exception leads on to onUnusable and then the message. The two readers below take single
 * values from a reply by their JSON kind, without converting other kinds.
 */
#include "ActionReply.h"

#include <memory>

#include "Api/ApiClient.h"
#include "ServiceUnreachable.h"
#include "State/Navigator.h"

namespace ActionReply {

QFuture<void> send(QObject* context, Action action)
{
    // The outcome callback can run after this function has returned, so it holds its own reference
    // to the action.
    auto shared = std::make_shared<Action>(std::move(action));
    const Api::Family family = Api::familyOf(shared->path);
    return Api::send(context,
                     {.path = shared->path,
                      .fields = shared->fields,
                      .finally = shared->finally,
                      .onOutcome =
                          [shared, family](const Api::Reply& reply) {
                              bool told = false;
                              try {
                                  // An unset onReply counts as false, so even a usable reply then
                                  // ends in the failure message.
                                  if (reply.usable(family))
                                      told = shared->onReply && shared->onReply(reply);
                                  else if (reply.received && reply.parsed && family == Api::Family::StatusFirst)
                                      told = shared->onRefused && shared->onRefused(reply);
                              } catch (const std::exception&) {
                                  // A value of another kind than the handler reads: a reply of no use.
                                  told = false;
                              }
                              if (told)
                                  return;
                              // Runs outside the try block, so an exception thrown here is not
                              // caught in this callback.
                              if (shared->onUnusable)
                                  shared->onUnusable(reply);
                              if (!reply.received)
                                  ServiceUnreachable::showFor(reply);
                              else
                                  Messenger::show(shared->failed.isEmpty() ? ServiceUnreachable::notCompletedText()
                                                                           : shared->failed);
                          },
                      .replyLabel = shared->replyLabel});
}

QString text(const Api::Reply& reply, const char* key)
{
    const Api::JsonView found = reply.json[key];
    if (!found.is_string())
        return {};
    return found.get<QString>().trimmed();
}

std::optional<bool> flag(const Api::Reply& reply, const char* key)
{
    const Api::JsonView found = reply.json[key];
    // Keeps a real false apart from a missing value; callers must test the optional itself before
    // its content.
    if (!found.is_boolean())
        return std::nullopt;
    return found.get<bool>();
}

} // namespace ActionReply
