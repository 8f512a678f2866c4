/*
 * Converts the state and city records of the address form between JSON and structs, key by key.
 * Each reader insists on a JSON object before it touches a key.
 */
#include "StateDataModel.h"

#include "RecordJson.h"

namespace rj = RecordJson;

StateList StateList::fromJson(const Api::JsonView& json)
{
    rj::requireObject(json, "StateList");
    StateList r;
    r.id = rj::wideInteger(json, "id");
    r.countryId = rj::wideInteger(json, "country_id");
    r.name = rj::text(json, "name");
    return r;
}

rj::json StateList::toJson() const
{
    // Pairs that start with a string make nlohmann build an object, not an array, with the keys in
    // this order.
    return rj::json{{"id", rj::value(id)}, {"country_id", rj::value(countryId)}, {"name", rj::value(name)}};
}

CityList CityList::fromJson(const Api::JsonView& json)
{
    rj::requireObject(json, "CityList");
    CityList r;
    r.id = rj::wideInteger(json, "id");
    r.city = rj::text(json, "city");
    r.stateId = rj::wideInteger(json, "state_id");
    return r;
}

rj::json CityList::toJson() const
{
    return rj::json{{"id", rj::value(id)}, {"city", rj::value(city)}, {"state_id", rj::value(stateId)}};
}
