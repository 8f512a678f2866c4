#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "Multipart.h"
#include "ReplyContract.h"

namespace Api {

// One path the app sends, with what its reply must hold (ReplyContract).
// Where one path answers in several shapes, the value of one field of the
// request picks the contract (the "type" of an analysis, say); a value the
// table does not name takes `reply`.
struct Request
{
    QString path;
    ReplyContract reply = {};
    QString byField = {};
    std::vector<std::pair<QString, ReplyContract>> byValue = {};
};

// Every path the app sends. Api::send refuses a path that is not here, so a
// new operation cannot skip its reply contract.
const std::vector<Request>& requests();
// The entry of path, or null when the app does not send it.
const Request* findRequest(const QString& path);
// The contract a reply to request sent with fields must meet.
const ReplyContract& contractFor(const Request& request, const Fields& fields);

} // namespace Api
