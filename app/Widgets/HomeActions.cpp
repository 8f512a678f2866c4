#include "HomeActions.h"

#include <QVariantMap>

#include "Constant.h"
#include "CoursesDetailsProveder.h"
#include "DemoVideoModel.h"
#include "HomeCards.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "LiveLectureModel.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "PreferencesStore.h"
#include "RequestLog.h"
#include "RouteArguments.h"
#include "SpeedMathTestProvider.h"
#include "StateRegistry.h"
#include "VocabularyTestProvider.h"

namespace HomeActions {

namespace {

QString storedNumber(const QString& key)
{
    return QString::number(StateRegistry::instance().preferences().getInt(key).value_or(0));
}

} // namespace

void startSpeedMath(QObject* context, bool logStoredScore)
{
    SpeedMathTestProvider& drill = state<SpeedMathTestProvider>();
    if (drill.isBusy())
        return;
    const int count = state<HomeScreenProvider>().data().home().drillTestCount();
    if (logStoredScore)
        Api::debugLine(QStringLiteral("speed_score: "), storedNumber(QStringLiteral("speed_score")));
    drill.loadSpeedmathScore(context, count);
}

void startVocabulary(QObject* context, bool logStoredScore)
{
    VocabularyTestProvider& drill = state<VocabularyTestProvider>();
    if (drill.isBusy())
        return;
    const int count = state<HomeScreenProvider>().data().home().drillTestCount();
    if (logStoredScore) {
        Api::debugLine(QStringLiteral("vocabulary_score: "), storedNumber(QStringLiteral("vocabulary_score")));
        Api::debugLine(QStringLiteral("Total: "), storedNumber(QStringLiteral("vocabulary_total")));
        Api::debugLine(QStringLiteral("TestCount: "), QString::number(count));
    }
    drill.loadVocabularyScore(context, count);
}

void startReadingSheet(QObject* context)
{
    HomeScreenProvider& home = state<HomeScreenProvider>();
    if (home.data().rcLoading())
        return;
    home.loadTodayRcData(context);
}

void join(const LiveLectureModel::Data& lecture, QObject* context)
{
    const LectureProveder& lectures = state<LectureProveder>();
    if (HomeCards::joinAllowed(lectures.live().todayCourseAccess(), lecture.lectureType)) {
        const int id = lecture.id.value_or(0);
        state<HomeScreenProvider>().recordActivityDetails(id, QStringLiteral("live_lecture"));
        state<LectureProveder>().joinLectures(id, context, lecture.url.value_or(QString()));
        return;
    }
    Constant::courseListMode = 1;
    state<CoursesDetailsProveder>().loadCoursesDetails(Constant::examCategoryId);
    if (Constant::isDesktop()) {
        state<MenueProveder>().updateScreen(QStringLiteral("CourseList"));
    } else if (Navigator* navigator = StateRegistry::instance().navigator()) {
        navigator->push(Routes::CoursesScreen);
    }
}

void play(const DemoVideo& demo)
{
    if (!demo.videos)
        return;
    QString topic;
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
    Navigator* navigator = StateRegistry::instance().navigator();
    if (!navigator)
        return;
    if (Constant::isDesktop())
        navigator->showDialog(Routes::CustomAlertDialog, arguments);
    else
        navigator->push(Routes::LectureSyllabusTopicVideo, arguments);
}

void returnHome()
{
    // The desktop shell shows the page the menu state holds: Home, before
    // the shell is shown again or made.
    if (Constant::isDesktop())
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->returnToShell();
}

} // namespace HomeActions
