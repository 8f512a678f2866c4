#include "StateRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "Api/ApiClient.h"
#include "Api/Transport.h"
#include "CredentialStore.h"
#include "PreferencesStore.h"

namespace {

// The registry's request client carries every request of the app.
class RegistryTransport final : public Api::Transport
{
public:
    explicit RegistryTransport(StateRegistry& registry) : m_registry(registry) {}
    Api::ApiClient& client() override { return m_registry.api(); }

private:
    StateRegistry& m_registry;
};

} // namespace

StateRegistry::StateRegistry() = default;

StateRegistry::~StateRegistry() = default;

StateRegistry& StateRegistry::instance()
{
    static StateRegistry registry;
    static RegistryTransport transport(registry);
    static const bool installed = [] {
        Api::setTransport(&transport);
        return true;
    }();
    Q_UNUSED(installed);
    return registry;
}

Api::ApiClient& StateRegistry::api()
{
    if (!m_api)
        m_api = std::make_unique<Api::ApiClient>();
    return *m_api;
}

PreferencesStore& StateRegistry::preferences()
{
    return PreferencesStore::instance();
}

CredentialStore& StateRegistry::credentials()
{
    return CredentialStore::instance();
}

QObject* StateRegistry::lookup(std::type_index type)
{
    if (auto it = m_objects.find(type); it != m_objects.end())
        return it->second.get();
    const auto factory = m_factories.find(type);
    if (factory == m_factories.end()) {
        // A lookup of an unregistered class is a programming error, not a runtime condition.
        std::fprintf(stderr, "StateRegistry: %s is not registered\n", type.name());
        std::abort();
    }
    QObject* object = factory->second();
    m_objects.emplace(type, object);
    if (auto setups = m_setups.extract(type))
        for (const auto& setup : setups.mapped())
            setup(object);
    return object;
}

void StateRegistry::resetStudentData()
{
    for (const std::type_index& type : m_order) {
        const auto object = m_objects.find(type);
        if (object != m_objects.end())
            m_resets.at(type)(object->second.get());
    }
}
