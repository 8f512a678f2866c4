#include "AllTestListProveder.h"

#include <QFuture>

#include <algorithm>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "PreferencesStore.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"

using json = nlohmann::ordered_json;

namespace {

// An exam id as a request sends it: no exam chosen goes out as "null".
QString examIdText(const std::optional<int>& examId)
{
    return examId ? QString::number(*examId) : QStringLiteral("null");
}

// An exam a choice can store: an id and a name that is not blank.
bool isChoosable(const GetExamModelData& exam)
{
    return exam.id && exam.examCategoryName && !exam.examCategoryName->trimmed().isEmpty();
}

} // namespace

AllTestListProveder::AllTestListProveder() = default;

AllTestListProveder::~AllTestListProveder() = default;

QFuture<void> AllTestListProveder::loadGetExamData()
{
    m_examList.clear();
    m_examListFailed = false;
    Api::debugLine(QStringLiteral("getExamDataUrl:"), Api::url(QStringLiteral("/getExam")));
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    using List = QList<GetExamModelData>;
    return Api::load<List>(this, m_examLoad,
                           {.path = QStringLiteral("/getExam"),
                            .fields = fields,
                            .parse =
                                [](const Api::Reply& reply) {
                                    List exams = RecordJson::elements<GetExamModelData>(reply.json, "/getExam");
                                    // A row without the id or the name a choice stores is not
                                    // offered; a list of none but such rows is no list.
                                    const qsizetype sent = exams.size();
                                    exams.removeIf(
                                        [](const GetExamModelData& exam) { return !isChoosable(exam); });
                                    if (sent > 0 && exams.isEmpty())
                                        throw RecordJson::RecordError("no exam of the list can be chosen");
                                    return exams;
                                },
                            .commit =
                                [this](List&& exams) {
                                    m_examList = std::move(exams);
                                    if (!m_examList.isEmpty() && !Constant::examName.isEmpty())
                                        m_selectedExamName = Constant::examName;
                                },
                            .onFailure = [this] { m_examListFailed = true; }});
}

QFuture<void> AllTestListProveder::changeExam(const QString& examName, int examId)
{
    m_selectedExamName = examName;
    Constant::examName = examName;
    m_menuExamName = examName;
    Constant::examId = examId;
    PreferencesStore& store = StateRegistry::instance().preferences();
    store.setString(QStringLiteral("exam_name"), examName);
    store.setInt(QStringLiteral("exam_id"), examId);
    notifyListeners();

    if (m_links.loadHomeLectures)
        m_links.loadHomeLectures(examId);

    if (Constant::isDesktop()) {
        if (m_links.showScreenAndClearGroup)
            m_links.showScreenAndClearGroup(QStringLiteral("Home"));
        if (m_links.changeLectureScreen)
            m_links.changeLectureScreen(QStringLiteral("NewLecture"));
    }
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->closeTopDialog();
    notifyListeners();
    return QtFuture::makeReadyFuture();
}

// The path's contract has made sure of the lists and of every test's id (a
// test is opened, started and analysed by it): a list with a test without
// one is refused whole rather than shown with a card that does nothing.
AllTestListProveder::TestListReply AllTestListProveder::readTestList(const Api::JsonView& reply, int kind)
{
    const Api::JsonView mocks = reply.at("mocks");
    TestListReply list;
    list.subsections = reply.at("subsections").toOwned();
    list.courseAccess = RecordJson::integer(reply, "course_access").value_or(0);
    if (kind == 1)
        list.areaMocks = mocks.toOwned(); // kept as received
    else
        list.tests = RecordJson::elements<SectionTestList>(mocks, "mocks");
    return list;
}

QFuture<void> AllTestListProveder::loadSectionTestList(int kind, const QString& title, int section,
                                                       std::optional<int> examId)
{
    ++m_listGeneration;
    m_lastList = {kind, title, section, examId};
    m_courseAccess = 0;
    Constant::testTypeCode = kind;
    // The last list's block goes now (clear() would keep it for rows to come),
    // so that the next list's block can be made where it was.
    m_tests = {};
    m_listTitle = title;
    m_listType = kind;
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

    // The reply is read with the kind this load was started with, whatever
    // list a later load asked for.
    return Api::load<TestListReply>(
        this, m_listLoad,
        {.path = QStringLiteral("/section-tests"),
         .fields = fields,
         .parse = [kind](const Api::Reply& reply) { return readTestList(reply.json, kind); },
         .commit =
             [this, kind](TestListReply&& list) {
                 m_subsections = std::move(list.subsections);
                 m_courseAccess = list.courseAccess;
                 if (kind == 1)
                     m_areaMocks = std::move(list.areaMocks);
                 else
                     m_tests = std::move(list.tests);
             },
         // Nothing of a failed load is shown: the page says it could not load.
         .onFailure =
             [this, kind] {
                 m_subsections = json::array();
                 if (kind == 1)
                     m_areaMocks = json::array();
             },
         // A list of thousands is read on a worker.
         .parseAside = true});
}

QFuture<void> AllTestListProveder::reloadSectionTestList()
{
    const ListRequest last = m_lastList;
    return loadSectionTestList(last.kind, last.title, last.section, last.examId);
}

void AllTestListProveder::resetStudentData()
{
    // A reply still on its way belongs to the student who left.
    m_examLoad.cancel();
    m_listLoad.cancel();
    m_examList.clear();
    m_examListFailed = false;
    m_selectedExamName.reset();
    m_menuExamName.reset();
    m_listTitle.clear();
    m_tests = {};
    m_areaMocks = nlohmann::ordered_json::array();
    m_subsections = nlohmann::ordered_json::array();
    m_listType = 0;
    m_courseAccess = 0;
    m_lastList = {};
    // Pages that keep their place in the list by this number see a new list.
    ++m_listGeneration;
    notifyListeners();
}
