#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of the address form's pickers: one element of "/get-states" and of
// "/get-cities". The form works with the names only.
struct StateList
{
    std::optional<qint64> id;
    std::optional<qint64> countryId;
    std::optional<QString> name;

    static StateList fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

struct CityList
{
    std::optional<qint64> id;
    std::optional<QString> city;
    std::optional<qint64> stateId;

    static CityList fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
