#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class CredentialStore;
class FocusRing;
class Messenger;
class Navigator;
class PreferencesStore;
namespace Api {
class ApiClient;
}

// A state object holds the signed-in student's data, so it says how to forget
// it: resetStudentData() returns it to its state at creation, drops the loads
// under way and notifies.
template <class T>
concept StudentState = std::derived_from<T, QObject> && requires(T& object)
{
    object.resetStudentData();
};

// The registry of shared state objects: one registration per class, each
// object created on its first lookup and kept for the life of the app. Every
// object joins the sign-out reset as it is created, so a class cannot be
// registered without one.
class StateRegistry final
{
public:
    StateRegistry();
    ~StateRegistry();

    static StateRegistry& instance();

    // The services that screens and state objects reach through the
    // registry. The request client is created on first use and kept; the
    // two stores are the platform's stores of the signed-in user; the
    // navigator, the message bar and the focus ring are installed by the
    // shell (tests install recorders) and are null while none is.
    Api::ApiClient& api();
    PreferencesStore& preferences();
    CredentialStore& credentials();
    Navigator* navigator() const { return m_navigator; }
    void setNavigator(Navigator* navigator) { m_navigator = navigator; }
    Messenger* messenger() const { return m_messenger; }
    void setMessenger(Messenger* messenger) { m_messenger = messenger; }
    FocusRing* focusRing() const { return m_focusRing; }
    void setFocusRing(FocusRing* ring) { m_focusRing = ring; }

    template <StudentState T> void add()
    {
        const std::type_index type(typeid(T));
        if (m_factories.count(type))
            return;
        m_order.push_back(type);
        m_factories.emplace(type, [] { return static_cast<QObject*>(new T); });
        m_resets.emplace(type, [](QObject* object) { static_cast<T*>(object)->resetStudentData(); });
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

    // Forgets the student in every object created so far, in registration
    // order; objects created later start empty anyway.
    void resetStudentData();

private:
    QObject* lookup(std::type_index type);

    // Declared first so that it goes last: state objects may still hold
    // requests when they are destroyed.
    std::unique_ptr<Api::ApiClient> m_api;
    Navigator* m_navigator = nullptr;
    Messenger* m_messenger = nullptr;
    FocusRing* m_focusRing = nullptr;
    std::vector<std::type_index> m_order;
    std::unordered_map<std::type_index, std::function<QObject*()>> m_factories;
    std::unordered_map<std::type_index, std::function<void(QObject*)>> m_resets;
    std::unordered_map<std::type_index, std::unique_ptr<QObject>> m_objects;
    std::unordered_map<std::type_index, std::vector<std::function<void(QObject*)>>> m_setups;
};

// Looks up a registered state object: state<HomeScreenProvider>().
template <class T> T& state()
{
    return StateRegistry::instance().get<T>();
}
