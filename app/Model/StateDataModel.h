#pragma once

#include "StrictJson.h"

// Records of the address form's pickers: one element of "/get-states" and of
// "/get-cities". The form works with the names only.
struct StateList
{
    StrictJson::Whole id;
    StrictJson::Whole countryId;
    StrictJson::Text name;

    static StateList fromJson(const StrictJson::Json& json);
    StrictJson::Json toJson() const;
};

struct CityList
{
    StrictJson::Whole id;
    StrictJson::Text city;
    StrictJson::Whole stateId;

    static CityList fromJson(const StrictJson::Json& json);
    StrictJson::Json toJson() const;
};
