#include "StateDataModel.h"

namespace sj = StrictJson;

StateList StateList::fromJson(const sj::Json& json)
{
    const sj::Json& o = sj::object(json, "StateList");
    StateList r;
    sj::read(o, "id", r.id);
    sj::read(o, "country_id", r.countryId);
    sj::read(o, "name", r.name);
    return r;
}

sj::Json StateList::toJson() const
{
    return sj::Json{{"id", sj::value(id)}, {"country_id", sj::value(countryId)}, {"name", sj::value(name)}};
}

CityList CityList::fromJson(const sj::Json& json)
{
    const sj::Json& o = sj::object(json, "CityList");
    CityList r;
    sj::read(o, "id", r.id);
    sj::read(o, "city", r.city);
    sj::read(o, "state_id", r.stateId);
    return r;
}

sj::Json CityList::toJson() const
{
    return sj::Json{{"id", sj::value(id)}, {"city", sj::value(city)}, {"state_id", sj::value(stateId)}};
}
