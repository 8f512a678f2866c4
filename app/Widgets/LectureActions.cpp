#include "LectureActions.h"

#include <QVariantMap>
#include <QWidget>

#include "Constant.h"
#include "CoursesDetailsProveder.h"
#include "CustomAlertDialogLecture.h"
#include "DeviceConfirmDialog.h"
#include "ExamQuestionAnswerProveder.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "LectureRules.h"
#include "LiveLectureModel.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "RequestLog.h"
#include "RouteArguments.h"
#include "SectionTestModel.h"
#include "SingleTestAnalysisProveder.h"
#include "StateRegistry.h"
#include "StudyMaterialsModel.h"
#include "TopicsDetailsModel.h"

namespace LectureActions {

namespace {

constexpr int kConceptTest = 6;

struct Video
{
    int id = 0;
    QString url;
    QString title;
    QString topic;
    QString type;
};

// The lecture video dialog on the desktop form, the video page on the mobile form.
void openVideo(const Video& video)
{
    Navigator* navigator = StateRegistry::instance().navigator();
    if (!navigator)
        return;
    const Routes::LectureVideoArguments arguments{.id = video.id,
                                                  .url = video.url,
                                                  .title = video.title,
                                                  .topic = video.topic,
                                                  .tracking = 1,
                                                  .type = video.type};
    if (Constant::isDesktop())
        navigator->showDialog(Routes::CustomAlertDialog, arguments);
    else
        navigator->push(Routes::LectureSyllabusTopicVideo, arguments);
}

void push(const Routes::Page<>& route)
{
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->push(route);
}

template <class Arguments> void push(const Routes::Page<Arguments>& route, const Arguments& arguments)
{
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->push(route, arguments);
}

void record(const SectionTestList& test, const QString& type)
{
    state<HomeScreenProvider>().recordActivityDetails(test.id.value_or(0), type);
}

void openInstructions(const SectionTestList& test)
{
    Constant::testTypeCode = kConceptTest;
    push(Routes::InstructionScreen, Routes::InstructionArguments{test});
}

// The topic's one-device rule for a video: direct play, the service's
// message, or the confirmation whose "Yes" plays once bound.
void playTopicVideo(bool hasVideo, const Video& video, QWidget* from)
{
    const LectureProveder& lectures = state<LectureProveder>();
    const TopicsDetailsModel& details = lectures.topicDetails();
    switch (LectureRules::topicPlay(hasVideo, details, lectures.live().lectureDeviceAccess())) {
    case LectureRules::PlayStep::CourseRefusal:
        refuseCourse();
        return;
    case LectureRules::PlayStep::Play:
        openVideo(video);
        return;
    case LectureRules::PlayStep::Message:
        Messenger::show(details.message.value_or(QString()));
        return;
    case LectureRules::PlayStep::Confirm:
        DeviceConfirmDialog::ask(state<LectureProveder>(), from, [hasVideo, video] {
            if (hasVideo)
                openVideo(video);
        });
        return;
    case LectureRules::PlayStep::Nothing:
        return;
    }
}

bool courseAccess()
{
    return state<LectureProveder>().topicDetails().courseAccess == std::optional<bool>(true);
}

} // namespace

void join(const LiveLectureModel::Data& lecture, QObject* context)
{
    LectureProveder& lectures = state<LectureProveder>();
    if (LectureRules::isTrue(lectures.live().upcomingCourseAccess()) ||
        lecture.lectureType == std::optional<QString>(QStringLiteral("open_for_all"))) {
        const int id = lecture.id.value_or(0);
        state<HomeScreenProvider>().recordActivityDetails(id, QStringLiteral("live_lecture"));
        lectures.joinLectures(id, context, lecture.url.value_or(QString()));
        return;
    }
    refuseCourse(1);
}

void refuseCourse(int mode)
{
    // Every opener says which texts the page shows, so a refused join before
    // never leaves its invitation on a refused video or test.
    Constant::courseListMode = mode;
    state<CoursesDetailsProveder>().loadCoursesDetails(Constant::examCategoryId);
    if (Constant::isDesktop())
        state<MenueProveder>().updateScreen(QStringLiteral("CourseList"));
    else
        push(Routes::CoursesScreen);
}

void playPast(const LiveLectureModel::Data& lecture, QWidget* from)
{
    if (!Constant::isDesktop())
        Api::debugLine(QStringLiteral("object"), QString());
    const LectureProveder& lectures = state<LectureProveder>();
    const Video video{lecture.id.value_or(0), lecture.videos.value_or(QString()),
                      lecture.title.value_or(QString()), QString(), QStringLiteral("lecture")};
    switch (LectureRules::pastPlay(lecture, lectures.live().pastCourseAccess(), lectures.live().pastAccess(),
                                   lectures.live().pastMessage())) {
    case LectureRules::PlayStep::Nothing:
        return;
    case LectureRules::PlayStep::CourseRefusal:
        refuseCourse();
        return;
    case LectureRules::PlayStep::Play:
        openVideo(video);
        return;
    case LectureRules::PlayStep::Message: {
        const auto& message = lectures.live().pastMessage();
        Messenger::show(message && message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                        : QString());
        return;
    }
    case LectureRules::PlayStep::Confirm:
        DeviceConfirmDialog::ask(state<LectureProveder>(), from, [video] { openVideo(video); });
        return;
    }
}

void playFoundation(const FoundationVideos& video, const QString& topicName, QWidget* from)
{
    Api::debugLine(QStringLiteral("object"), QString());
    if (!courseAccess()) {
        refuseCourse();
        return;
    }
    state<HomeScreenProvider>().recordActivityDetails(video.id.value_or(0), QStringLiteral("foundation_video"));
    const bool hasVideo = video.videoFile.has_value();
    playTopicVideo(hasVideo,
                   {video.id.value_or(0), StudyMaterialsModel::mediaUrl(video.videoFile.value_or(QString())),
                    video.videoTitle.value_or(QString()), topicName, QStringLiteral("foundation")},
                   from);
}

void playRecorded(const RecordedListData& lecture, const QString& topicName, QWidget* from)
{
    Api::debugLine(Constant::isDesktop() ? QStringLiteral("object: ") : QStringLiteral("object"),
                   Constant::isDesktop() ? lecture.videos.value_or(QStringLiteral("null")) : QString());
    playTopicVideo(lecture.videos.has_value(),
                   {lecture.id.value_or(0), lecture.videos.value_or(QString()), lecture.title.value_or(QString()),
                    topicName, QStringLiteral("lecture")},
                   from);
}

void start(const SectionTestList& test, bool advanced, QWidget* from)
{
    const bool desktop = Constant::isDesktop();
    record(test, advanced ? QStringLiteral("advance_concept_test") : QStringLiteral("basic_concept_test"));
    Constant::dateAccessible = LectureRules::percentileGate(test);
    if (advanced && !desktop)
        Constant::testTypeCode = kConceptTest;
    if (!courseAccess()) {
        refuseCourse();
        return;
    }
    const TopicsDetailsModel& details = state<LectureProveder>().topicDetails();
    if (advanced && LectureRules::holdOn(details)) {
        CustomAlertDialogLecture::holdOn(from);
        return;
    }
    // The mobile list asks for the topic's lecture before a basic test starts.
    if (!advanced && !desktop && LectureRules::headsUp(details)) {
        CustomAlertDialogLecture::headsUp(from);
        return;
    }
    openInstructions(test);
}

void resume(const SectionTestList& test, bool advanced, QWidget* from)
{
    Constant::dateAccessible = LectureRules::percentileGate(test);
    if (!courseAccess()) {
        refuseCourse();
        return;
    }
    // The desktop list asks for the topic's lecture before a basic test goes on.
    if (!advanced && Constant::isDesktop() && LectureRules::headsUp(state<LectureProveder>().topicDetails())) {
        CustomAlertDialogLecture::headsUp(from);
        return;
    }
    openInstructions(test);
}

void review(const SectionTestList& test)
{
    Constant::testTypeCode = kConceptTest;
    state<ExamQuestionAnswerProveder>().loadData(test.id.value_or(0), 0);
    push(Constant::isDesktop() ? Routes::ExamQuestionAnswerDesktop : Routes::ExamQuestionsAnswerMobile,
         Routes::ReviewArguments{});
    Constant::currentTestTitle = test.mockTitle.value_or(QString());
}

void analyse(const SectionTestList& test)
{
    const bool desktop = Constant::isDesktop();
    Constant::testTypeCode = kConceptTest;
    Constant::dateAccessible = LectureRules::percentileGate(test);
    Constant::currentTestTitle = test.mockTitle.value_or(QString());
    if (!courseAccess()) {
        refuseCourse();
        return;
    }
    if (desktop)
        state<MenueProveder>().updateScreen(QStringLiteral("SingleTestAnalyze"));
    const int id = test.id.value_or(0);
    SingleTestAnalysisProveder& analysis = state<SingleTestAnalysisProveder>();
    analysis.loadData(id, QStringLiteral("stats"));
    analysis.loadExamSectionAnalysis(0, id, QStringLiteral("difficulty_wise_stats"));
    analysis.loadExamSectionAnalysis(0, id, QStringLiteral("question_wise_stats"));
    if (!desktop)
        push(Routes::SingleTestAnalyze, Routes::AnalysisArguments{0});
}

} // namespace LectureActions
