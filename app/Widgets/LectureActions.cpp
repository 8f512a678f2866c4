#include "LectureActions.h"

#include <QVariantMap>
#include <QWidget>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "CustomAlertDialogLecture.h"
#include "DeviceConfirmDialog.h"
#include "LectureRules.h"
#include "Model/LiveLectureModel.h"
#include "Model/SectionTestModel.h"
#include "Model/StudyMaterialsModel.h"
#include "Model/TopicsDetailsModel.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"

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
void openVideo(Navigator* navigator, const Video& video)
{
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

void push(Navigator* navigator, const Routes::Page<>& route)
{
    if (navigator)
        navigator->push(route);
}

template <class Arguments>
void push(Navigator* navigator, const Routes::Page<Arguments>& route, const Arguments& arguments)
{
    if (navigator)
        navigator->push(route, arguments);
}

void openInstructions(Navigator* navigator, const SectionTestList& test)
{
    Constant::testTypeCode = kConceptTest;
    push(navigator, Routes::InstructionScreen, Routes::InstructionArguments{test});
}

// The topic's one-device rule for a video: direct play, the service's
// message, or the confirmation whose "Yes" plays once bound.
// A refused play says why in the service's words, or in ours when the
// service gave none: a tap on PLAY never ends in silence.
void showPlayRefusal(const QString& message)
{
    Messenger::show(message.trimmed().isEmpty() ? QStringLiteral("This lecture cannot be played on this device.")
                                                : message);
}

void playTopicVideo(const LectureActions& actions, bool hasVideo, const Video& video, QWidget* from)
{
    const LectureProveder& lectures = actions.lectures();
    Navigator* navigator = actions.navigator();
    const TopicsDetailsModel& details = lectures.topicDetails();
    switch (LectureRules::topicPlay(hasVideo, details, lectures.live().lectureDeviceAccess())) {
    case LectureRules::PlayStep::CourseRefusal:
        actions.refuseCourse();
        return;
    case LectureRules::PlayStep::Play:
        openVideo(navigator, video);
        return;
    case LectureRules::PlayStep::Message:
        showPlayRefusal(details.message.value_or(QString()));
        return;
    case LectureRules::PlayStep::Confirm:
        DeviceConfirmDialog::ask(actions.lectures(), from, [navigator, hasVideo, video] {
            if (hasVideo)
                openVideo(navigator, video);
        });
        return;
    case LectureRules::PlayStep::Nothing:
        return;
    }
}

bool courseAccess(const LectureProveder& lectures)
{
    return lectures.topicDetails().courseAccess == std::optional<bool>(true);
}

} // namespace

LectureActions::LectureActions(const States& states, Navigator* navigator)
    : m_states(states), m_navigator(navigator)
{}

QFuture<void> LectureActions::join(const LiveLectureModel::Data& lecture, QObject* context) const
{
    LectureProveder& lectures = m_states.lectures;
    if (LectureRules::isTrue(lectures.live().upcomingCourseAccess()) ||
        lecture.lectureType == std::optional<QString>(QStringLiteral("open_for_all"))) {
        const int id = lecture.id.value_or(0);
        m_states.home.recordActivityDetails(id, QStringLiteral("live_lecture"));
        return lectures.joinLectures(id, context, lecture.url.value_or(QString()));
    }
    refuseCourse(1);
    return QtFuture::makeReadyFuture();
}

void LectureActions::refuseCourse(int mode) const
{
    // Every opener says which texts the page shows, so a refused join before
    // never leaves its invitation on a refused video or test.
    Constant::courseListMode = mode;
    m_states.courses.loadCoursesDetails(Constant::examCategoryId);
    if (Constant::isDesktop())
        m_states.menu.updateScreen(QStringLiteral("CourseList"));
    else
        push(m_navigator, Routes::CoursesScreen);
}

void LectureActions::playPast(const LiveLectureModel::Data& lecture, QWidget* from) const
{
    if (!Constant::isDesktop())
        Api::debugLine(QStringLiteral("object"), QString());
    const LectureProveder& lectures = m_states.lectures;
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
        openVideo(m_navigator, video);
        return;
    case LectureRules::PlayStep::Message: {
        const auto& message = lectures.live().pastMessage();
        showPlayRefusal(message && message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                        : QString());
        return;
    }
    case LectureRules::PlayStep::Confirm:
        DeviceConfirmDialog::ask(m_states.lectures, from,
                                 [navigator = m_navigator, video] { openVideo(navigator, video); });
        return;
    }
}

void LectureActions::playFoundation(const FoundationVideos& video, const QString& topicName, QWidget* from) const
{
    Api::debugLine(QStringLiteral("object"), QString());
    if (!courseAccess(m_states.lectures)) {
        refuseCourse();
        return;
    }
    m_states.home.recordActivityDetails(video.id.value_or(0), QStringLiteral("foundation_video"));
    const bool hasVideo = video.videoFile.has_value();
    playTopicVideo(*this, hasVideo,
                   {video.id.value_or(0), StudyMaterialsModel::mediaUrl(video.videoFile.value_or(QString())),
                    video.videoTitle.value_or(QString()), topicName, QStringLiteral("foundation")},
                   from);
}

void LectureActions::playRecorded(const RecordedListData& lecture, const QString& topicName, QWidget* from) const
{
    Api::debugLine(Constant::isDesktop() ? QStringLiteral("object: ") : QStringLiteral("object"),
                   Constant::isDesktop() ? lecture.videos.value_or(QStringLiteral("null")) : QString());
    playTopicVideo(*this, lecture.videos.has_value(),
                   {lecture.id.value_or(0), lecture.videos.value_or(QString()), lecture.title.value_or(QString()),
                    topicName, QStringLiteral("lecture")},
                   from);
}

void LectureActions::start(const SectionTestList& test, bool advanced, QWidget* from) const
{
    const bool desktop = Constant::isDesktop();
    m_states.home.recordActivityDetails(test.id.value_or(0), advanced ? QStringLiteral("advance_concept_test")
                                                                      : QStringLiteral("basic_concept_test"));
    Constant::dateAccessible = LectureRules::percentileGate(test);
    if (advanced && !desktop)
        Constant::testTypeCode = kConceptTest;
    if (!courseAccess(m_states.lectures)) {
        refuseCourse();
        return;
    }
    const TopicsDetailsModel& details = m_states.lectures.topicDetails();
    if (advanced && LectureRules::holdOn(details)) {
        CustomAlertDialogLecture::holdOn(from);
        return;
    }
    // The mobile list asks for the topic's lecture before a basic test starts.
    if (!advanced && !desktop && LectureRules::headsUp(details)) {
        CustomAlertDialogLecture::headsUp(from);
        return;
    }
    openInstructions(m_navigator, test);
}

void LectureActions::resume(const SectionTestList& test, bool advanced, QWidget* from) const
{
    Constant::dateAccessible = LectureRules::percentileGate(test);
    if (!courseAccess(m_states.lectures)) {
        refuseCourse();
        return;
    }
    // The desktop list asks for the topic's lecture before a basic test goes on.
    if (!advanced && Constant::isDesktop() && LectureRules::headsUp(m_states.lectures.topicDetails())) {
        CustomAlertDialogLecture::headsUp(from);
        return;
    }
    openInstructions(m_navigator, test);
}

void LectureActions::review(const SectionTestList& test) const
{
    Constant::testTypeCode = kConceptTest;
    m_states.answers.loadData(test.id.value_or(0), 0);
    push(m_navigator,
         Constant::isDesktop() ? Routes::ExamQuestionAnswerDesktop : Routes::ExamQuestionsAnswerMobile,
         Routes::ReviewArguments{});
    Constant::currentTestTitle = test.mockTitle.value_or(QString());
}

void LectureActions::analyse(const SectionTestList& test) const
{
    const bool desktop = Constant::isDesktop();
    Constant::testTypeCode = kConceptTest;
    Constant::dateAccessible = LectureRules::percentileGate(test);
    Constant::currentTestTitle = test.mockTitle.value_or(QString());
    if (!courseAccess(m_states.lectures)) {
        refuseCourse();
        return;
    }
    if (desktop)
        m_states.menu.updateScreen(QStringLiteral("SingleTestAnalyze"));
    const int id = test.id.value_or(0);
    SingleTestAnalysisProveder& analysis = m_states.analysis;
    analysis.loadData(id, QStringLiteral("stats"));
    analysis.loadExamSectionAnalysis(0, id, QStringLiteral("difficulty_wise_stats"));
    analysis.loadExamSectionAnalysis(0, id, QStringLiteral("question_wise_stats"));
    if (!desktop)
        push(m_navigator, Routes::SingleTestAnalyze, Routes::AnalysisArguments{0});
}
