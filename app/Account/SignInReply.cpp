/*
 * Turns the parsed JSON of a sign-in or sign-up reply into a SignInReply, or into nothing if a
 * needed value is missing, of the wrong kind or too large. Both readers take the first record of
 * "user_data" and the token beside it, and fill the result only after every check has passed.
 * SessionWriter then stores the values, with the record as storedRecordText writes it.
 */
#include "SignInReply.h"

#include <cstdint>
#include <limits>

#include "Api/RequestLog.h"

namespace {

using json = nlohmann::ordered_json;

std::optional<QString> text(const Api::JsonView& object, const char* key)
{
    const Api::JsonView found = object[key];
    if (!found.is_string())
        return std::nullopt;
    // The limit counts UTF-8 bytes, not characters: 4096 bytes pass, 4097 do not.
    const std::string_view value = found.get<std::string_view>();
    // Far beyond any real token, address or name: a reply of no use, not a
    // value to carry on every request and into the preferences file.
    if (value.size() > SignInReply::kLongestValueBytes)
        return std::nullopt;
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

// The record as it would be stored, within the size any real one has.
bool recordFits(const json& record)
{
    // Measures the whole record, before storedRecordText leaves any key out. Invalid UTF-8 is
    // replaced, because the default handler would throw.
    return record.dump(-1, ' ', false, json::error_handler_t::replace).size() <= SignInReply::kLongestRecordBytes;
}

std::optional<int> integer(const Api::JsonView& object, const char* key)
{
    const Api::JsonView found = object[key];
    if (!found.is_number_integer())
        return std::nullopt;
    // An id that does not fit the session's int is as wrong as a text id.
    if (found.is_number_unsigned()) {
        const auto value = found.get<std::uint64_t>();
        // Compared while still unsigned, since narrowing first could turn a huge id into a valid
        // one: 2147483647 passes, 2147483648 is refused.
        if (value > std::uint64_t(std::numeric_limits<int>::max()))
            return std::nullopt;
        return int(value);
    }
    const auto value = found.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<Api::JsonView> firstRecord(const Api::JsonView& reply)
{
    const Api::JsonView list = reply["user_data"];
    // The order matters: front() may only be asked of an array known to hold something. Later
    // records are ignored.
    if (!list.is_array() || list.empty() || !list.front().is_object())
        return std::nullopt;
    return list.front();
}

} // namespace

std::optional<SignInReply> SignInReply::fromLogin(const Api::JsonView& reply)
{
    const std::optional<Api::JsonView> record = firstRecord(reply);
    if (!record)
        return std::nullopt;
    const json stored = record->toOwned();
    const auto id = integer(*record, "id");
    const auto email = text(*record, "email");
    const auto firstName = text(*record, "first_name");
    const auto lastName = text(*record, "last_name");
    const auto mobile = text(*record, "mobile");
    const auto token = text(reply, "api_token");
    if (!id || !email || !firstName || !lastName || !mobile || !token || !recordFits(stored))
        return std::nullopt;
    const auto whatsapp = text(*record, "whatsapp_number");
    // text() gives nothing both for a missing number and for one that is too long. Only the second
    // refuses the sign-in; a missing, null or non-text number just stays unset.
    if ((*record)["whatsapp_number"].is_string() && !whatsapp)
        return std::nullopt; // a number of absurd length

    SignInReply result;
    result.id = *id;
    result.email = *email;
    result.firstName = *firstName;
    result.lastName = *lastName;
    result.mobile = *mobile;
    // With an empty number left unset, storeSignIn writes none, and one stored earlier for the
    // same student stays.
    if (whatsapp && !whatsapp->isEmpty())
        result.whatsapp = whatsapp;
    result.apiToken = *token;
    result.record = stored;
    return result;
}

// Leaves lastName, mobile and whatsapp unset; storeSignUp gets the first two as typed texts
// instead.
std::optional<SignInReply> SignInReply::fromRegister(const Api::JsonView& reply)
{
    const std::optional<Api::JsonView> record = firstRecord(reply);
    if (!record)
        return std::nullopt;
    const json stored = record->toOwned();
    const auto id = integer(*record, "id");
    const auto email = text(*record, "email");
    const auto firstName = text(*record, "first_name");
    const auto token = text(reply, "api_token");
    if (!id || !email || !firstName || !token || !recordFits(stored))
        return std::nullopt;

    SignInReply result;
    result.id = *id;
    result.email = *email;
    result.firstName = *firstName;
    result.apiToken = *token;
    result.record = stored;
    return result;
}

std::string SignInReply::storedRecordText() const
{
    // Starts as an object, so a record without keys is stored as "{}" and not "null".
    json stored = json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        // No secret the debug lines would hide (token, password, one-time
        // code, identity numbers) is written to the preferences file.
        if (!Api::isSecretKey(QString::fromStdString(it.key())))
            stored[it.key()] = it.value();
    }
    return stored.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool isSuccessTrue(const Api::JsonView& reply)
{
    return reply["success"] == true;
}

std::optional<QString> replyText(const Api::JsonView& reply, const char* key)
{
    const Api::JsonView found = reply[key];
    if (found.is_null())
        return std::nullopt;
    if (found.is_string())
        return found.get<QString>();
    // Values other than text appear as JSON: 5 becomes "5", true becomes "true".
    return QString::fromStdString(found.dump());
}
