/*
 * Restores a stored sign-in and chooses the first page. The constructor's queued call and the show
 * event both lead to start, which does its work once: it settles the platform name, then reads the
 * preferences. Without a sign-in key nav follows after a delay; otherwise the token is read from
 * the credential store, and its continuation fills the session values before it calls nav or the
 * preloads, which depend on them. Pages are opened through pushRoute, which also emits routed.
 */
#include "ConstentSplashScreen.h"

#include <QDir>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "Kit/AppStyle.h"
#include "Kit/Theme.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Session/SignInRecord.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Timer.h"
#include "Widgets/SplashLogo.h"
#include "engine_app.h"

namespace {

// Goes by the name alone, unlike Constant::isDesktop, which also accepts a wide window: an Android
// screen 1200 wide is false here and true there.
bool isDesktopPlatform()
{
    return Constant::platformName == QLatin1String("Windows") || Constant::platformName == QLatin1String("MacOS");
}

bool isPhonePlatform()
{
    return Constant::platformName == QLatin1String("Android") || Constant::platformName == QLatin1String("iOS");
}

} // namespace

ConstentSplashScreen::ConstentSplashScreen(const States& states, QWidget* parent)
    : QWidget(parent), m_states(states), m_logo(new SplashLogo(this))
{
    setObjectName(QStringLiteral("ConstentSplashScreen"));
    QPalette teal = palette();
    teal.setColor(QPalette::Window, Theme::kSplash);
    setPalette(teal);
    // Without this a plain widget does not fill itself with the Window colour set above.
    setAutoFillBackground(true);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setSource(assetFile(QStringLiteral("images/logo3.png")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(80, 0, 80, 0);
    layout->addWidget(m_logo);
    // The routing starts once the page is up, like a first build.
    QMetaObject::invokeMethod(this, &ConstentSplashScreen::start, Qt::QueuedConnection);
}

ConstentSplashScreen::~ConstentSplashScreen() = default;

QString ConstentSplashScreen::assetFile(const QString& relative)
{
    QString folder = engine::assetsPath();
    if (folder.isEmpty())
        folder = qEnvironmentVariable("VANTREL_ASSETS_DIR");
    return QDir(folder).filePath(relative);
}

void ConstentSplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page may be shown before or after the queued call arrives; whichever comes first starts
    // the routing.
    start();
}

void ConstentSplashScreen::start()
{
    if (m_started)
        return;
    // Set before the work begins, so a second trigger, or a page hidden and shown again, does not
    // route twice.
    m_started = true;
    // Once the splash has painted: the first page or dialog then finds its
    // fonts and style ready.
    QTimer::singleShot(std::chrono::milliseconds(100), this, [] { AppStyle::prepareFirstUse(); });
    Api::debugLine(QStringLiteral("myScreenWidth2: "), QString::number(Constant::screenWidth));
    // Must come before getUserName, because the choice of page there compares platformName.
    getPlatform();
    getUserName();
}

QString ConstentSplashScreen::getDeviceType()
{
    // The installation names the platform ("Windows" on every desktop build).
    return Constant::platformName.isEmpty() ? QStringLiteral("Windows") : Constant::platformName;
}

QFuture<void> ConstentSplashScreen::getPlatform()
{
    // The fallback is written back, so the later name comparisons never meet an empty platform
    // name.
    Constant::platformName = getDeviceType();
    Api::debugLine(QStringLiteral("Device type: "), Constant::platformName);
    return QtFuture::makeReadyFuture();
}

QFuture<void> ConstentSplashScreen::getUserName()
{
    Constant::startupChecksPending = true;
    update();
    const PreferencesStore& store = m_states.preferences;
    // Tests whether the key exists, not its value. A stored false takes the path below and reaches
    // nav without the two-second wait.
    if (!store.contains(SignInRecord::kLoginUser)) {
        Timer::singleShot(std::chrono::seconds(2), this, [this] { nav(); });
        return QtFuture::makeReadyFuture();
    }
    const bool loggedIn = store.getBool(SignInRecord::kLoginUser).value_or(false);
    const auto text = [&store](const QString& key) { return store.getString(key).value_or(QString()); };
    const auto id = [&store](const QString& key) { return int(store.getInt(key).value_or(0)); };
    // The values are read into locals now and captured by copy, because the continuation may run
    // after this method has returned. Missing numbers become 0 and missing texts become empty.
    const int studentId = id(SignInRecord::kCustomersId);
    const int examId = id(SignInRecord::kExamId);
    const QString mobile = text(SignInRecord::kMobile);
    const QString examName = text(SignInRecord::kExamName);
    const QString email = text(SignInRecord::kUserEmail);
    const QString firstName = text(SignInRecord::kUserName);
    // The token lives in the credential store, not in the preferences file.
    return m_states.credentials.read(SignInRecord::kApiTokenSecret).then(this, [=, this](const QString& token) {
        // A token kept in memory only did not outlive the last run: without
        // it every request would be refused, so the student signs in again.
        m_isLoggedIn = loggedIn && !token.isEmpty();
        // Written even when the sign-in does not hold, so the sign-in page may open with the last
        // user's name and mobile still in the session values.
        Constant::studentId = studentId;
        Constant::apiToken = token;
        Constant::mobile = mobile;
        Constant::examName = examName;
        Constant::userEmail = email;
        Constant::firstName = firstName;
        Constant::examId = examId;
        Constant::examCategoryId = 1;
        update();
        if (!m_isLoggedIn) {
            nav();
            return;
        }
        loadInitialData();
        // Desktop platforms have already opened their page inside loadInitialData, so only phones
        // navigate here and the shell is not pushed twice.
        if (isPhonePlatform())
            checkInitialNotification();
    });
}

QFuture<void> ConstentSplashScreen::loadInitialData()
{
    // Every preload starts now; none is waited for.
    HomeScreenProvider& home = m_states.home;
    home.getState();
    home.loadHomeScreenDetails();
    home.getUserDetailsData();
    home.loadNotificationsList();
    m_states.lists.loadGetExamData();
    // An exam id of 0 means none was stored; the three lecture loads need an exam and are left
    // out.
    if (Constant::examId.value_or(0) > 0) {
        LectureProveder& lectures = m_states.lectures;
        lectures.loadTodayLecturesData(Constant::examId);
        lectures.loadDemoLecturesData(Constant::examId);
        lectures.loadProgressReport(Constant::examId);
    }
    if (isDesktopPlatform())
        defaultNavigation();
    return QtFuture::makeReadyFuture();
}

// The form follows the width as well as the platform: a phone platform 1200 wide gets
// LayoutScreen, one 400 wide gets MyBottomBarPage on tab 0.
void ConstentSplashScreen::defaultNavigation()
{
    if (Constant::isDesktop())
        push(Routes::LayoutScreen);
    else
        push(Routes::MyBottomBarPage, Routes::TabArguments{0});
}

// For a student who is not signed in. Desktop platforms go to the sign-in page at any width,
// others only above 1000; exactly 1000 still opens GetStartedPage.
void ConstentSplashScreen::nav()
{
    if (isDesktopPlatform()) {
        push(Routes::NewLoginScreen);
    } else if (Constant::screenWidth > 1000) {
        push(Routes::NewLoginScreen);
        Api::debugLine(QStringLiteral("ChangeScreen: "), QString::number(Constant::screenWidth));
    } else {
        push(Routes::GetStartedPage);
    }
}

QFuture<void> ConstentSplashScreen::checkInitialNotification()
{
    // No push messaging here, so no launching notification: the shell opens.
    defaultNavigation();
    return QtFuture::makeReadyFuture();
}

void ConstentSplashScreen::pushRoute(const QString& route, const QVariantMap& arguments)
{
    // The navigator may be null. The signal below is emitted either way, so a listener learns the
    // chosen route even when no page was pushed.
    if (m_states.navigator)
        m_states.navigator->push(route, arguments);
    else
        Api::debugLine(QStringLiteral("No navigator for page "), route);
    Q_EMIT routed(route);
}
