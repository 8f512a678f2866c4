#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

// The registry of shared state objects: one registration per class, each
// object created on its first lookup and kept for the life of the app.
class StateRegistry final
{
public:
    StateRegistry();
    ~StateRegistry();

    static StateRegistry& instance();

    template <class T> void add()
    {
        const std::type_index type(typeid(T));
        if (m_factories.count(type))
            return;
        m_order.push_back(type);
        m_factories.emplace(type, [] { return static_cast<QObject*>(new T); });
    }

    template <class T> T& get() { return *static_cast<T*>(lookup(std::type_index(typeid(T)))); }

    template <class T> bool isCreated() const { return m_objects.count(std::type_index(typeid(T))) > 0; }

    const std::vector<std::type_index>& registrationOrder() const { return m_order; }

private:
    QObject* lookup(std::type_index type);

    std::vector<std::type_index> m_order;
    std::unordered_map<std::type_index, std::function<QObject*()>> m_factories;
    std::unordered_map<std::type_index, std::unique_ptr<QObject>> m_objects;
};

// Looks up a registered state object: state<HomeScreenProvider>().
template <class T> T& state()
{
    return StateRegistry::instance().get<T>();
}
