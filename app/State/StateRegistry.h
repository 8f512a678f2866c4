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

    // Runs setup on the object of class T right after it is created (at once
    // when it already exists), so links between state objects are made
    // without creating any object before it is first needed.
    template <class T> void whenCreated(std::function<void(T&)> setup)
    {
        const std::type_index type(typeid(T));
        auto run = [setup = std::move(setup)](QObject* object) { setup(*static_cast<T*>(object)); };
        if (auto it = m_objects.find(type); it != m_objects.end())
            run(it->second.get());
        else
            m_setups[type].push_back(std::move(run));
    }

    template <class T> T& get() { return *static_cast<T*>(lookup(std::type_index(typeid(T)))); }

    template <class T> bool isCreated() const { return m_objects.count(std::type_index(typeid(T))) > 0; }

    const std::vector<std::type_index>& registrationOrder() const { return m_order; }

private:
    QObject* lookup(std::type_index type);

    std::vector<std::type_index> m_order;
    std::unordered_map<std::type_index, std::function<QObject*()>> m_factories;
    std::unordered_map<std::type_index, std::unique_ptr<QObject>> m_objects;
    std::unordered_map<std::type_index, std::vector<std::function<void(QObject*)>>> m_setups;
};

// Looks up a registered state object: state<HomeScreenProvider>().
template <class T> T& state()
{
    return StateRegistry::instance().get<T>();
}
