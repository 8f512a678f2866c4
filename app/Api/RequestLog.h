#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "Multipart.h"

// Debug lines of the request convention. Secrets and identity numbers are
// written as "<redacted>", key by key, wherever they stand in a request or reply.
namespace Api {

bool isSecretKey(const QString& key);

// {student_id: 5, password: <redacted>}
QString describeFields(const Fields& fields);
nlohmann::ordered_json redacted(const nlohmann::ordered_json& value);

// A labelled line on standard output: label followed directly by the value.
void debugLine(const QString& label, const QString& value);
void logRequestBody(const Fields& fields);
void logReply(const QString& label, const nlohmann::ordered_json& reply);

} // namespace Api
