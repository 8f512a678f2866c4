#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Small readers of reply values shared by HomeScreenProvider's operations.
namespace HomeReplies {

// A reply value as text: a JSON text as it is, a number in its decimal form,
// anything else (absent, null, object) as empty text.
inline QString text(const nlohmann::ordered_json& reply, const char* key)
{
    if (!reply.is_object())
        return {};
    const auto it = reply.find(key);
    if (it == reply.end())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    if (it->is_number())
        return QString::fromStdString(it->dump());
    return {};
}

// "success" is the JSON value true, nothing else.
inline bool succeeded(const nlohmann::ordered_json& reply)
{
    if (!reply.is_object())
        return false;
    const auto it = reply.find("success");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

} // namespace HomeReplies
