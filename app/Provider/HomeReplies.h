#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "Api/JsonView.h"

// Small readers of reply values shared by HomeScreenProvider's operations.
namespace HomeReplies {

// A reply value as text: a JSON text as it is, a number in its decimal form,
// anything else (absent, null, object) as empty text.
inline QString text(const Api::JsonView& reply, const char* key)
{
    const Api::JsonView value = reply[key];
    if (value.is_string())
        return value.get<QString>();
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return {};
}

// "success" is the JSON value true, nothing else.
inline bool succeeded(const Api::JsonView& reply)
{
    return reply["success"] == true;
}

} // namespace HomeReplies
