#include "SignInReply.h"

#include <cstdint>
#include <limits>

#include "Api/RequestLog.h"

namespace {

using json = nlohmann::ordered_json;

std::optional<QString> text(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    const auto& value = it->get_ref<const std::string&>();
    // Far beyond any real token, address or name: a reply of no use, not a
    // value to carry on every request and into the preferences file.
    if (value.size() > SignInReply::kLongestValueBytes)
        return std::nullopt;
    return QString::fromStdString(value);
}

// The record as it would be stored, within the size any real one has.
bool recordFits(const json& record)
{
    return record.dump(-1, ' ', false, json::error_handler_t::replace).size() <= SignInReply::kLongestRecordBytes;
}

std::optional<int> integer(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    // An id that does not fit the session's int is as wrong as a text id.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<int>::max()))
            return std::nullopt;
        return int(value);
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

const json* firstRecord(const json& reply)
{
    if (!reply.is_object())
        return nullptr;
    const auto list = reply.find("user_data");
    if (list == reply.end() || !list->is_array() || list->empty() || !list->front().is_object())
        return nullptr;
    return &list->front();
}

} // namespace

std::optional<SignInReply> SignInReply::fromLogin(const json& reply)
{
    const json* record = firstRecord(reply);
    if (!record)
        return std::nullopt;
    const auto id = integer(*record, "id");
    const auto email = text(*record, "email");
    const auto firstName = text(*record, "first_name");
    const auto lastName = text(*record, "last_name");
    const auto mobile = text(*record, "mobile");
    const auto token = text(reply, "api_token");
    if (!id || !email || !firstName || !lastName || !mobile || !token || !recordFits(*record))
        return std::nullopt;
    const auto it = record->find("whatsapp_number");
    const auto whatsapp = text(*record, "whatsapp_number");
    if (it != record->end() && it->is_string() && !whatsapp)
        return std::nullopt; // a number of absurd length

    SignInReply result;
    result.id = *id;
    result.email = *email;
    result.firstName = *firstName;
    result.lastName = *lastName;
    result.mobile = *mobile;
    if (whatsapp && !whatsapp->isEmpty())
        result.whatsapp = whatsapp;
    result.apiToken = *token;
    result.record = *record;
    return result;
}

std::optional<SignInReply> SignInReply::fromRegister(const json& reply)
{
    const json* record = firstRecord(reply);
    if (!record)
        return std::nullopt;
    const auto id = integer(*record, "id");
    const auto email = text(*record, "email");
    const auto firstName = text(*record, "first_name");
    const auto token = text(reply, "api_token");
    if (!id || !email || !firstName || !token || !recordFits(*record))
        return std::nullopt;

    SignInReply result;
    result.id = *id;
    result.email = *email;
    result.firstName = *firstName;
    result.apiToken = *token;
    result.record = *record;
    return result;
}

std::string SignInReply::storedRecordText() const
{
    json stored = json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        // No secret the debug lines would hide (token, password, one-time
        // code, identity numbers) is written to the preferences file.
        if (!Api::isSecretKey(QString::fromStdString(it.key())))
            stored[it.key()] = it.value();
    }
    return stored.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool isSuccessTrue(const json& reply)
{
    if (!reply.is_object())
        return false;
    const auto it = reply.find("success");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QString> replyText(const json& reply, const char* key)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto it = reply.find(key);
    if (it == reply.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump(-1, ' ', false, json::error_handler_t::replace));
}
