#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <nlohmann/json.hpp>

#include "JsonView.h"
#include "Multipart.h"

// Debug lines of the request convention, on standard output. Secrets, the
// one-time codes and the identity numbers are written as "<redacted>", key by
// key, wherever they stand: request fields, query parameters, reply keys at
// any depth, and JSON held in a text value.
namespace Api {

// "password", "api_token", "otp", "aadhar_number", "epic_number",
// "dl_number", "dob" (and the other password fields), in any letter case.
bool isSecretKey(const QString& key);

// {student_id: 5, password: <redacted>}
QString describeFields(const Fields& fields);
nlohmann::ordered_json redacted(const nlohmann::ordered_json& value);
// The URL with the values of secret query parameters redacted.
QString redactedUrl(const QString& url);

// The most of a value a debug line holds, in UTF-8 bytes. A longer value is
// cut after that many (never inside a character) and ends with
// "… (N bytes in all)": a debug line never needs megabytes.
constexpr qsizetype kLoggedBytes = 64 * 1024;

// A labelled line: label followed directly by the value.
void debugLine(const QString& label, const QString& value);
// The same with the value already in UTF-8: a large reply is written as it
// was made on the worker, without a round trip through UTF-16. total, when
// given, is the size noted for a value that is cut (the size of the whole
// when value is only its head).
void debugLineUtf8(const QString& label, const QByteArray& value, qsizetype total = -1);
// Returns once every debug line logged so far is written out (a large one is
// written by a worker thread, in its turn).
void flushLog();
// "requestBody: " and the redacted fields.
void logRequestBody(const Fields& fields);
// label and the redacted URL.
void logUrl(const QString& label, const QString& url);
// label and the redacted reply as compact JSON.
void logReply(const QString& label, const JsonView& reply);
// The reply as logReply writes it after its label. Safe on any thread.
QString replyLogText(const JsonView& reply);
// The same text in UTF-8. Safe on any thread.
QByteArray replyLogBytes(const JsonView& reply);
// Its first bytes only: all of it when it takes at most limit bytes,
// otherwise a head of limit + 1 bytes (so the caller sees it was longer),
// made without writing out the rest. Safe on any thread.
QByteArray replyLogHead(const JsonView& reply, qsizetype limit);

// Where debug lines go (each line without its line end); standard output when
// empty. Returns the sink it replaces. For tests.
using LogSink = std::function<void(const QByteArray& line)>;
LogSink setLogSink(LogSink sink);

} // namespace Api
