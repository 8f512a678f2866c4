#include "StateLinks.h"

#include "Account/AccountFollowUps.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/GetCartProvider.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/StartTestProvider.h"
#include "Provider/StudyMateralsProveder.h"
#include "Provider/TestCardFlows.h"
#include "Provider/TestSeriesProveder.h"
#include "Provider/VocabularyTestProvider.h"
#include "Session/SignOut.h"
#include "State/StateRegistry.h"
#include "VideoPlayer.h"

namespace {

TestCardFlows::ReviewSections reviewSections(const QList<ExamQuestionAnswerProveder::Sections>& list)
{
    TestCardFlows::ReviewSections sections;
    sections.count = int(list.size());
    if (!list.isEmpty() && list.first().sectionId)
        sections.firstSectionId = int(*list.first().sectionId);
    sections.list = QVariant::fromValue(list);
    sections.failed = state<ExamQuestionAnswerProveder>().sectionsFailed();
    return sections;
}

// The steps that several objects share, each written once.

// The desktop shell's page switch: whoever opens a desktop page asks for it here.
void showScreen(const QString& screenKey)
{
    state<MenueProveder>().updateScreen(screenKey);
}

// The activity log: a test, a document or a download opened.
void recordActivity(const QVariant& resourceId, const QString& type)
{
    state<HomeScreenProvider>().recordActivityDetails(resourceId, type);
}

// One list of tests in the catalogue.
void loadTestList(int kind, const QString& title, int section, std::optional<int> examId)
{
    state<AllTestListProveder>().loadSectionTestList(kind, title, section, examId);
}

// What the Home page shows of the lectures: today's, the demo ones and the progress report.
void loadHomeLectures(std::optional<int> examId)
{
    LectureProveder& lectures = state<LectureProveder>();
    lectures.loadTodayLecturesData(examId);
    lectures.loadDemoLecturesData(examId);
    lectures.loadProgressReport(examId);
}

void linkDrill(DrillState& drill)
{
    drill.setLinks({.showScreen = showScreen});
}

} // namespace

void connectStateLinks(StateRegistry& registry)
{
    TestCardFlows::Hooks hooks;
    hooks.accessTest = [](int testId) { return state<StartTestProveder>().accessTest(nullptr, testId); };
    hooks.loadSectionDataList = [](int testId) {
        return state<ExamQuestionAnswerProveder>().loadSectionDataList(testId).then(&reviewSections);
    };
    hooks.loadReviewData = [](int testId, int sectionId) {
        state<ExamQuestionAnswerProveder>().loadData(testId, sectionId);
    };
    hooks.loadAnalysis = [](int testId, const QString& type) {
        state<SingleTestAnalysisProveder>().loadData(testId, type);
    };
    hooks.loadSectionAnalysis = [](int sectionId, int testId, const QString& type) {
        state<SingleTestAnalysisProveder>().loadExamSectionAnalysis(sectionId, testId, type);
    };
    hooks.recordActivity = recordActivity;
    hooks.showScreen = showScreen;
    TestCardFlows::setHooks(std::move(hooks));

    AccountFollowUps::setLinks({
        .loadStates = [] { state<HomeScreenProvider>().getState(); },
        .loadHomeDetails = [] { state<HomeScreenProvider>().loadHomeScreenDetails(); },
        .loadNotifications = [] { state<HomeScreenProvider>().loadNotificationsList(); },
        .loadExamList = [] { state<AllTestListProveder>().loadGetExamData(); },
        .loadCart = [] { state<GetCartProvider>().loadCartDetails(); },
        .showScreen = showScreen,
        .loadHomeLectures = loadHomeLectures,
        // An empty WhatsApp number leaves the stored one as it is.
        .saveTypedProfile =
            [](const QString& firstName, const QString& lastName, const QString& email, const QString& mobile) {
                state<HomeScreenProvider>().addUserDeatilsData(firstName, lastName, email, mobile, QString());
            },
    });

    registry.whenCreated<StartTestProveder>([](StartTestProveder& engine) {
        engine.setLinks({
            .showScreen = showScreen,
            .loadCoursesDetails =
                [](int examCategoryId) { state<CoursesDetailsProveder>().loadCoursesDetails(examCategoryId); },
            .reloadTestList = [] { state<TestSeriesProveder>().getTypeTestData(); },
            .loadData = [](int testId,
                           const QString& type) { state<SingleTestAnalysisProveder>().loadData(testId, type); },
            .loadExamSectionAnalysis =
                [](int sectionId, int testId, const QString& type) {
                    state<SingleTestAnalysisProveder>().loadExamSectionAnalysis(sectionId, testId, type);
                },
        });
    });

    registry.whenCreated<MenueProveder>([](MenueProveder& menu) {
        menu.setLinks({
            .pauseLecture = [] { state<LectureProveder>().video().player().pause(); },
            .stopDrillClocks =
                [] {
                    state<VocabularyTestProvider>().closeTimer();
                    state<SpeedMathTestProvider>().closeTimer();
                },
            .loadHomeLectures = loadHomeLectures,
            .collapseTopics = [] { state<LectureProveder>().collapseTopic(-1); },
            .loadLearn =
                [](std::optional<int> examId) {
                    LectureProveder& lectures = state<LectureProveder>();
                    lectures.loadUpcomingLecturesData(examId);
                    lectures.loadExamSectionsList(examId);
                },
            .loadTestList = loadTestList,
            .loadAnalysis = [](int sectionId,
                               int examId) { state<AllAnalysisProvider>().loadData(sectionId, examId); },
            .loadMyPrep =
                [] {
                    MyPrepsProvider& preps = state<MyPrepsProvider>();
                    preps.loadMyPreps();
                    preps.loadExamSectionsList();
                    state<LectureProveder>().loadCounselingSessionData();
                },
            .loadProfile = [] { state<HomeScreenProvider>().getUserDetailsData(); },
        });
    });

    registry.whenCreated<AllTestListProveder>([](AllTestListProveder& lists) {
        lists.setLinks({
            .loadHomeLectures = loadHomeLectures,
            .showScreenAndClearGroup =
                [](const QString& screenKey) { state<MenueProveder>().updateScreenAndClearGroup(screenKey); },
            .changeLectureScreen = [](const QString& key) { state<LectureProveder>().changeScreen(key); },
        });
    });

    registry.whenCreated<TestSeriesProveder>([](TestSeriesProveder& series) {
        series.setLinks({
            .listGeneration = [] { return state<AllTestListProveder>().listGeneration(); },
            .loadTestList = loadTestList,
        });
    });

    registry.whenCreated<MyPrepsProvider>([](MyPrepsProvider& preps) {
        preps.setLinks({.saveQuestion = [](int questionId, int testId, int isSaved) {
            return state<SingleTestAnalysisProveder>().saveQuestions(questionId, testId, isSaved);
        }});
    });

    registry.whenCreated<HomeScreenProvider>(
        [](HomeScreenProvider& home) { home.setLinks({.showScreen = showScreen}); });
    registry.whenCreated<LectureProveder>(
        [](LectureProveder& lectures) { lectures.video().setLinks({.showScreen = showScreen}); });
    registry.whenCreated<VocabularyTestProvider>(linkDrill);
    registry.whenCreated<SpeedMathTestProvider>(linkDrill);
    registry.whenCreated<StudyMateralsProveder>(
        [](StudyMateralsProveder& materials) { materials.setLinks({.recordActivity = recordActivity}); });
    registry.whenCreated<ResourcesController>(
        [](ResourcesController& resources) { resources.setLinks({.recordActivity = recordActivity}); });

    // A student leaving the desktop form stops the lecture; "Logout" also
    // forgets the side menu's test type.
    SignOut::setLeavingStep([](SignOut::Reason reason) {
        state<LectureProveder>().video().player().pause();
        if (reason == SignOut::Reason::Logout)
            state<MenueProveder>().clearTestType();
    });
}
