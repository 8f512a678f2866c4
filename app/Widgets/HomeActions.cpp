/*
 * Turns taps on the home pages into calls on the app's state objects and its navigator. A drill
 * START passes three gates in order: the drill must not be busy, a home load under way is waited
 * for, and a failed one is reported and repeated; only then is the question count read and the
 * score load begun. The wait is a named child object of the caller's context, which startWaiting()
 * looks up by that name. The other actions join a lecture or open the course page, play a demo
 * video, load the reading sheet and return to the shell.
 */
#include "HomeActions.h"

#include <QVariantMap>

#include <functional>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "HomeCards.h"
#include "Model/DemoVideoModel.h"
#include "Model/LiveLectureModel.h"
#include "PreferencesStore.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/HomeData.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"

namespace HomeActions {

namespace {

QString storedNumber(PreferencesStore& preferences, const QString& key)
{
    // A score that was never stored is logged as 0.
    return QString::number(preferences.getInt(key).value_or(0));
}

// A run's length comes with the home details: without them a run of a
// guessed length would end early and cut the stored answers to it.
bool drillCountKnown(HomeScreenProvider& home)
{
    // A failed load ends this START: the reload is begun, but the drill does not follow by itself,
    // and the student has to tap again.
    if (!home.data().homeFailed())
        return true;
    Messenger::show(QStringLiteral("The drill could not start. Please try again."));
    home.loadHomeScreenDetails();
    return false;
}

QString waiterName(Drill drill)
{
    // Each drill has its own name, so both can wait in the same context at once.
    return drill == Drill::SpeedMath ? QStringLiteral("speedMathWaitsForHome")
                                     : QStringLiteral("vocabularyWaitsForHome");
}

QObject* waiter(const QObject* context, Drill drill)
{
    // Direct children only, so a waiter belonging to a context nested in this one is not taken for
    // its own.
    return context ? context->findChild<QObject*>(waiterName(drill), Qt::FindDirectChildrenOnly) : nullptr;
}

// The count is not known while "/index-new" is on its way: the START waits
// for it in context and runs again once the load has ended.
bool waitForHome(HomeScreenProvider& home, QObject* context, Drill drill, std::function<void()> again)
{
    if (!home.data().homeLoading())
        return false;
    // True tells the caller to stop. A second START joins the wait already there, so the drill
    // starts once; without a context there is nothing to hold the wait, and the tap is dropped.
    if (!context || waiter(context, drill))
        return true;
    auto* waits = new QObject(context);
    waits->setObjectName(waiterName(drill));
    // As a child of context, the waiter goes with it, and the connection too: a page closed during
    // the load starts no drill. The objects captured by reference must outlive the waiter.
    QObject::connect(&home.data(), &HomeData::changed, waits, [&home, waits, again = std::move(again)] {
        if (home.data().homeLoading() || waits->objectName().isEmpty())
            return;
        // deleteLater() leaves the object alive until the event loop runs, and another changed
        // signal may come before that. The cleared name marks it as spent, so again() runs once
        // and startWaiting() turns false at once. Deleting it here directly would destroy the
        // closure that is still running.
        waits->setObjectName(QString());
        waits->deleteLater();
        again();
    });
    return true;
}

} // namespace

bool startWaiting(const QObject* context, Drill drill)
{
    return waiter(context, drill) != nullptr;
}

void startSpeedMath(SpeedMathTestProvider& drill, HomeScreenProvider& home, PreferencesStore& preferences,
                    QObject* context, bool logStoredScore)
{
    if (drill.isBusy())
        return;
    // Checked before the failure test, so a load in progress is waited for and not judged before
    // it has ended. The repeated call goes through every gate again, as the drill may have become
    // busy meanwhile.
    if (waitForHome(home, context, Drill::SpeedMath, [&drill, &home, &preferences, context, logStoredScore] {
            startSpeedMath(drill, home, preferences, context, logStoredScore);
        }))
        return;
    if (!drillCountKnown(home))
        return;
    const int count = home.data().home().drillTestCount();
    if (logStoredScore)
        Api::debugLine(QStringLiteral("speed_score: "), storedNumber(preferences, QStringLiteral("speed_score")));
    drill.loadSpeedmathScore(context, count);
}

void startVocabulary(VocabularyTestProvider& drill, HomeScreenProvider& home, PreferencesStore& preferences,
                     QObject* context, bool logStoredScore)
{
    if (drill.isBusy())
        return;
    if (waitForHome(home, context, Drill::Vocabulary, [&drill, &home, &preferences, context, logStoredScore] {
            startVocabulary(drill, home, preferences, context, logStoredScore);
        }))
        return;
    if (!drillCountKnown(home))
        return;
    const int count = home.data().home().drillTestCount();
    if (logStoredScore) {
        Api::debugLine(QStringLiteral("vocabulary_score: "),
                       storedNumber(preferences, QStringLiteral("vocabulary_score")));
        Api::debugLine(QStringLiteral("Total: "), storedNumber(preferences, QStringLiteral("vocabulary_total")));
        Api::debugLine(QStringLiteral("TestCount: "), QString::number(count));
    }
    drill.loadVocabularyScore(context, count);
}

void startReadingSheet(HomeScreenProvider& home, QObject* context)
{
    if (home.data().rcLoading())
        return;
    home.loadTodayRcData(context);
}

QFuture<void> join(const JoinStates& states, const LiveLectureModel::Data& lecture, QObject* context)
{
    if (HomeCards::joinAllowed(states.lectures.live().todayCourseAccess(), lecture.lectureType)) {
        // A card without an id is recorded and joined as 0, and one without a link passes an empty
        // string.
        const int id = lecture.id.value_or(0);
        states.home.recordActivityDetails(id, QStringLiteral("live_lecture"));
        return states.lectures.joinLectures(id, context, lecture.url.value_or(QString()));
    }
    // The mode is shared state, set before the course details load and before the page opens.
    Constant::courseListMode = 1;
    states.courses.loadCoursesDetails(Constant::examCategoryId);
    if (Constant::isDesktop()) {
        states.menu.updateScreen(QStringLiteral("CourseList"));
    } else if (states.navigator) {
        states.navigator->push(Routes::CoursesScreen);
    }
    return QtFuture::makeReadyFuture();
}

void play(const DemoVideo& demo, Navigator* navigator)
{
    if (!demo.videos)
        return;
    QString topic;
    // The topic may be any JSON value: a string is taken as it is, a number such as 12 becomes the
    // text "12", and a missing or null one stays empty.
    if (demo.topic && demo.topic->is_string())
        topic = QString::fromStdString(demo.topic->get<std::string>());
    else if (demo.topic && !demo.topic->is_null())
        topic = QString::fromStdString(demo.topic->dump());
    const Routes::LectureVideoArguments arguments{
        .id = demo.id.value_or(0),
        .url = *demo.videos,
        .title = demo.title.value_or(QString()),
        .topic = topic,
        .tracking = 0,
        .type = QStringLiteral("lecture"),
    };
    if (!navigator)
        return;
    if (Constant::isDesktop())
        navigator->showDialog(Routes::CustomAlertDialog, arguments);
    else
        navigator->push(Routes::LectureSyllabusTopicVideo, arguments);
}

void returnHome(MenueProveder& menu, Navigator* navigator)
{
    // The desktop shell shows the page the menu state holds: Home, before
    // the shell is shown again or made.
    if (Constant::isDesktop())
        menu.updateScreen(QStringLiteral("Home"));
    if (navigator)
        navigator->returnToShell();
}

} // namespace HomeActions
