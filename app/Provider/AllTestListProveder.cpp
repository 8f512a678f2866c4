#include "AllTestListProveder.h"

#include <QFuture>

#include "ApiClient.h"
#include "Constant.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "PreferencesStore.h"
#include "RecordJson.h"
#include "RequestLog.h"
#include "StateRegistry.h"

namespace {

// An exam id as a request sends it: no exam chosen goes out as "null".
QString examIdText(const std::optional<int>& examId)
{
    return examId ? QString::number(*examId) : QStringLiteral("null");
}

} // namespace

AllTestListProveder::AllTestListProveder() = default;

AllTestListProveder::~AllTestListProveder() = default;

QFuture<void> AllTestListProveder::loadGetExamData()
{
    const quint64 generation = ++m_examListGeneration;
    examList.clear();
    notifyListeners();

    const QString url = Api::url(QStringLiteral("/getExam"));
    Api::debugLine(QStringLiteral("getExamDataUrl:"), url);
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    return Api::send(this, {.path = QStringLiteral("/getExam"),
                            .fields = fields,
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_examListGeneration)
                                        return;
                                    QList<GetExamModelData> exams =
                                        RecordJson::elements<GetExamModelData>(reply.json, "/getExam");
                                    examList = std::move(exams);
                                    if (!examList.isEmpty() && !Constant::examName.isEmpty())
                                        selectedExamName = Constant::examName;
                                },
                            .finally =
                                [this, generation] {
                                    if (generation == m_examListGeneration)
                                        notifyListeners();
                                }});
}

QFuture<void> AllTestListProveder::changeExam(const QString& examName, int examId)
{
    selectedExamName = examName;
    Constant::examName = examName;
    menuExamName = examName;
    Constant::examId = examId;
    PreferencesStore& store = PreferencesStore::instance();
    store.setString(QStringLiteral("exam_name"), examName);
    store.setInt(QStringLiteral("exam_id"), examId);
    notifyListeners();

    LectureProveder& lectures = state<LectureProveder>();
    lectures.loadTodayLecturesData(examId);
    lectures.loadDemoLecturesData(examId);
    lectures.loadProgressReport(examId);

    if (Constant::isDesktop()) {
        MenueProveder& menu = state<MenueProveder>();
        menu.updateScreenAndClearGroup(QStringLiteral("Home"));
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }
    if (Navigator* navigator = Navigator::instance())
        navigator->closeTopDialog();
    notifyListeners();
    return QtFuture::makeReadyFuture();
}

QFuture<void> AllTestListProveder::loadSectionTestList(int kind, const QString& title, int section,
                                                       std::optional<int> examId)
{
    const quint64 generation = ++m_testListGeneration;
    courseAccess = 0;
    isLoading = true;
    Constant::testTypeCode = kind;
    tests.clear();
    listTitle = title;
    listType = kind;
    isLoadingMobile = true;
    notifyListeners();
    Api::debugLine(QStringLiteral("Newtype: "), QString::number(kind));
    Api::debugLine(QStringLiteral("test_category: "), QString::number(kind));
    Api::debugLine(QStringLiteral("TestTitelData:"), title);

    Api::Fields fields{
        {QStringLiteral("type"), QString::number(kind)},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(examId)},
        {QStringLiteral("exam_category_id"), QString::number(Constant::examCategoryId)},
    };
    if (kind == 1 || kind == 2)
        fields.push_back({QStringLiteral("section"), QString::number(section)});

    return Api::send(this, {.path = QStringLiteral("/section-tests"),
                            .fields = fields,
                            .onReply =
                                [this, generation, kind](const Api::Reply& reply) {
                                    if (generation != m_testListGeneration)
                                        return;
                                    // Read the whole reply before anything is stored, so a bad one leaves no half
                                    // list.
                                    const auto& json = reply.json;
                                    RecordJson::requireObject(json, "/section-tests");
                                    const auto mocks = json.at("mocks");
                                    const auto subs = json.at("subsections");
                                    RecordJson::requireArray(mocks, "mocks");
                                    RecordJson::requireArray(subs, "subsections");
                                    const std::optional<int> access = RecordJson::integer(json, "course_access");
                                    if (!access)
                                        throw RecordJson::RecordError("\"course_access\" is missing");
                                    QList<SectionTestList> list;
                                    if (kind != 1)
                                        list = RecordJson::elements<SectionTestList>(mocks, "mocks");

                                    subsections = subs;
                                    courseAccess = *access;
                                    if (kind == 1)
                                        areaMocks = mocks;
                                    else
                                        tests = std::move(list);
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_testListGeneration)
                                        return;
                                    isLoading = false;
                                    isLoadingMobile = false;
                                    notifyListeners();
                                }});
}

void AllTestListProveder::resetStudentData()
{
    examList.clear();
    selectedExamName.reset();
    menuExamName.reset();
    notifyListeners();
}
