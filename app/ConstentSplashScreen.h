#pragma once

#include <QFuture>
#include <QVariantMap>
#include <QWidget>

#include "State/Routes.h"

class AllTestListProveder;
class CredentialStore;
class HomeScreenProvider;
class LectureProveder;
class Navigator;
class PreferencesStore;
class SplashLogo;

// The first page: decides the platform, restores a stored sign-in into the
// session values, starts the loads the first pages need and opens the first
// page (the shell of the form, the sign-in page or the onboarding pages).
class ConstentSplashScreen final : public QWidget
{
    Q_OBJECT
public:
    // What the splash reads the stored sign-in from, what it starts loading
    // and where it opens the first page.
    struct States
    {
        HomeScreenProvider& home;
        AllTestListProveder& lists;
        LectureProveder& lectures;
        const PreferencesStore& preferences;
        CredentialStore& credentials;
        Navigator* navigator;
    };

    // Without a stored sign-in the first page opens after two seconds on the
    // app's tick source.
    explicit ConstentSplashScreen(const States& states, QWidget* parent = nullptr);
    ~ConstentSplashScreen() override;

    bool isLoggedIn() const { return m_isLoggedIn; }

    // Where the logo is read from: the engine's assets, else $VANTREL_ASSETS_DIR.
    static QString assetFile(const QString& relative);

Q_SIGNALS:
    // The first page has been chosen and pushed (or asked for).
    void routed(const QString& route);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    QFuture<void> getPlatform();
    static QString getDeviceType();
    QFuture<void> getUserName();
    QFuture<void> loadInitialData();
    void defaultNavigation();
    void nav();
    QFuture<void> checkInitialNotification();
    template <class Arguments = Routes::NoArguments>
    void push(const Routes::Page<Arguments>& route, const Arguments& arguments = {})
    {
        pushRoute(route.id(), arguments.toArguments());
    }
    void pushRoute(const QString& route, const QVariantMap& arguments);

    States m_states;
    SplashLogo* m_logo;
    bool m_started = false;
    bool m_isLoggedIn = false;
};
