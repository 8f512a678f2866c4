/*
 * Loads the insight groups, the exam's sections, a section's areas and the question pages, and
 * keeps what the student has chosen among them. Each load builds its request fields, parses the
 * reply into a separate value and changes the members only in its commit step. Opening a list,
 * then choosing a section and an area, narrows the questions; requestPage repeats the current
 * choice for another page. The question type is shared through Constant::myPrepType, which
 * openQuestionList sets before the other steps read it.
 */
#include "MyPrepsProvider.h"

#include <QtMath>

#include <memory>

#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Constant.h"
#include "Model/RecordJson.h"

namespace {

// An exam id as a request sends it: no exam chosen goes out as "null".
QString examIdText(const std::optional<int>& examId)
{
    return examId ? QString::number(*examId) : QStringLiteral("null");
}

// The groups of a "/my_prep" reply whose "status" is "Success" (groups reads
// them), or nullopt; a status of another kind fails the reply.
template <class Groups> std::optional<MyPrepModel> groupsOfSuccess(const Api::JsonView& reply, Groups groups)
{
    RecordJson::requireObject(reply, "/my_prep");
    // The match is exact, including case: "success" would count as refused.
    if (RecordJson::text(reply, "status") != QStringLiteral("Success"))
        return std::nullopt;
    // The groups are read only after the status has passed, so a refused reply does not have to
    // carry them.
    return groups();
}

} // namespace

MyPrepsProvider::MyPrepsProvider() = default;

MyPrepsProvider::~MyPrepsProvider() = default;

QFuture<void> MyPrepsProvider::loadMyPreps()
{
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    // A reply whose status is not "Success" keeps the groups of the last good one;
    // the busy flag clears whatever the reply, so the insight cards never spin for good.
    return Api::load<std::optional<MyPrepModel>>(
        this, m_myPrepLoad,
        {.path = QStringLiteral("/my_prep"),
         .fields = fields,
         // A topic row is its topic's name: the path's reply contract
         // refuses a group with a row that lacks it.
         .parse =
             [](const Api::Reply& reply) {
                 // Captures no member, because parseAside lets the parsing run away from the UI
                 // thread; the commit step does the writing.
                 return groupsOfSuccess(reply.json, [&reply] { return MyPrepModel::fromJson(reply.json); });
             },
         .commit =
             [this](std::optional<MyPrepModel>&& prep) {
                 // An empty result is a refusal, not a failed load: the flag is set and the
                 // earlier groups stay. The next good reply clears the flag.
                 m_myPrepRefused = !prep;
                 if (prep)
                     m_myPrep = std::move(*prep);
             },
         .parseAside = true});
}

QFuture<void> MyPrepsProvider::loadExamSectionsList()
{
    // Emptied before the request goes out, so another exam's sections and the area chosen under
    // them do not stay while the new ones load or after a failure.
    m_selectedArea.reset();
    m_examSections.clear();

    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    return Api::load<QList<ExamSectionsList>>(
        this, m_sectionsLoad,
        {.path = QStringLiteral("/exam_sections"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 return RecordJson::elements<ExamSectionsList>(reply.json, "/exam_sections");
             },
         .commit = [this](QList<ExamSectionsList>&& sections) { m_examSections = std::move(sections); },
         .parseAside = true});
}

QFuture<void> MyPrepsProvider::loadSectionsAreaList(int sectionId)
{
    // The chosen area belongs to the former section, so it goes together with that section's
    // areas. chooseSection relies on this reset.
    m_selectedArea.reset();
    m_sectionAreas.clear();

    const Api::Fields fields{
        {QStringLiteral("section_id"), QString::number(sectionId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
    };
    return Api::load<QList<SectionAreaModel>>(
        this, m_areasLoad,
        {.path = QStringLiteral("/section_areas"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 Api::logReply(QStringLiteral("sectionAreaList: "), reply.json);
                 return RecordJson::elements<SectionAreaModel>(reply.json, "/section_areas");
             },
         .commit = [this](QList<SectionAreaModel>&& areas) { m_sectionAreas = std::move(areas); }});
}

Api::Fields MyPrepsProvider::questionFields(int type, std::optional<int> sectionId, std::optional<int> areaId,
                                            int page)
{
    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("type"), QString::number(type)},
        {QStringLiteral("page"), QString::number(page)},
    };
    // An id that is missing, zero or negative means no filter, and its field is left out. Section
    // 7 with area 0 sends section_id 7 and no subsection_id, which asks for the whole section.
    if (sectionId && *sectionId > 0)
        fields.push_back({QStringLiteral("section_id"), QString::number(*sectionId)});
    if (areaId && *areaId > 0)
        fields.push_back({QStringLiteral("subsection_id"), QString::number(*areaId)});
    return fields;
}

// Turns the reply's question count into a number of pages, which is at least 1 even for an empty
// list.
int MyPrepsProvider::totalPagesOf(const Api::JsonView& reply)
{
    RecordJson::requireObject(reply, "/myprep_questions");
    // A count that is missing, null or an empty string is taken as one full page, so the result is
    // 1.
    int total = kPageSize;
    const Api::JsonView found = reply["total_questions"];
    if (!found.is_null() && found != "") {
        // A count of another type, such as a text or a fraction, throws; the whole page load then
        // fails instead of showing questions with a wrong page count.
        if (!found.is_number_integer())
            throw RecordJson::RecordError("total_questions: not a whole number");
        total = found.get<int>();
    }
    if (total < kPageSize)
        return 1;
    // Rounds up, so a partly filled last page counts: kPageSize questions make 1 page, and
    // kPageSize + 1 make 2.
    return (total + kPageSize - 1) / kPageSize;
}

QFuture<void> MyPrepsProvider::loadMyPrepQuestionsList(int type, std::optional<int> sectionId,
                                                       std::optional<int> areaId, int page)
{
    // Set before the reply arrives, so the page number follows the request at once; a failed load
    // therefore has to clear the questions too.
    m_currentPage = page;
    // Carries the questions and their page count from parse to commit as one value, so the two
    // change together.
    struct Page
    {
        MyPrepQuestionsModel questions;
        int totalPages = 1;
    };
    const Api::Fields fields = questionFields(type, sectionId, areaId, page);
    return Api::load<Page>(this, m_questionsLoad,
                           {.path = QStringLiteral("/myprep_questions"),
                            .fields = fields,
                            .parse =
                                [](const Api::Reply& reply) {
                                    Api::requireOnError(reply, "questions");
                                    // Both parts are read before anything is committed: a bad
                                    // count throws here and cannot leave new questions beside the
                                    // old page count.
                                    Page read;
                                    read.questions = MyPrepQuestionsModel::fromJson(reply.json);
                                    read.totalPages = totalPagesOf(reply.json);
                                    return read;
                                },
                            .commit =
                                [this](Page&& read) {
                                    m_prepQuestions = std::move(read.questions);
                                    m_totalPages = read.totalPages;
                                },
                            // The page asked for could not be shown: show none rather than the
                            // previous page's questions under the new page number.
                            .onFailure = [this] { m_prepQuestions = MyPrepQuestionsModel{}; },
                            .parseAside = true,
                            // A page of thousands of questions is read on a worker.
                            .replyLabel = QStringLiteral("ExamSectionsList: ")});
}

void MyPrepsProvider::openQuestionList(int type)
{
    // Stored first, because chooseSection, chooseArea and requestPage take the type from here for
    // their own loads.
    Constant::myPrepType = type;
    // The areas of the last list's section, come or failed, are not this list's.
    m_areasLoad.cancel();
    m_sectionAreas.clear();
    m_selectedArea.reset();
    m_selectedSection.reset();
    // The zeros stand for no section and no area, so the list opens unfiltered on its first page.
    loadMyPrepQuestionsList(type, 0, 0, 1);
    notifyListeners();
}

void MyPrepsProvider::chooseSection(std::optional<int> sectionId)
{
    // A missing choice is ignored: the present section and its questions stay.
    if (!sectionId)
        return;
    m_selectedSection = sectionId;
    notifyListeners();
    // Runs the areas load first, which also drops the chosen area, so a later requestPage does not
    // send an area of the former section. The questions load separately and do not wait for the
    // areas.
    loadSectionsAreaList(*sectionId);
    loadMyPrepQuestionsList(Constant::myPrepType, sectionId, 0, 1);
}

QFuture<void> MyPrepsProvider::retrySectionAreas()
{
    // With no section chosen there is nothing to retry, and the caller gets a future that has
    // already finished.
    if (!m_selectedSection)
        return QtFuture::makeReadyFuture();
    return loadSectionsAreaList(*m_selectedSection);
}

void MyPrepsProvider::chooseArea(std::optional<int> areaId)
{
    if (!areaId)
        return;
    m_selectedArea = areaId;
    // Starts again at page 1, since the page number of the wider list has no meaning in the
    // narrowed one.
    loadMyPrepQuestionsList(Constant::myPrepType, m_selectedSection, areaId, 1);
}

QFuture<void> MyPrepsProvider::requestPage(int page)
{
    // Sends the stored type, section and area again, so that paging keeps the filter.
    return loadMyPrepQuestionsList(Constant::myPrepType, m_selectedSection, m_selectedArea, page);
}

// Returns null when no questions are loaded or the row is out of range. The pointer leads into the
// current page, so it must not be kept across a load that replaces the questions.
const MyPrepQuestions* MyPrepsProvider::questionAt(int row) const
{
    const auto& questions = m_prepQuestions.questions;
    if (!questions || row < 0 || row >= questions->size())
        return nullptr;
    return &questions->at(row);
}

MyPrepQuestions* MyPrepsProvider::mutableQuestionAt(int row)
{
    auto& questions = m_prepQuestions.questions;
    if (!questions || row < 0 || row >= questions->size())
        return nullptr;
    return &(*questions)[row];
}

void MyPrepsProvider::hideAnswer()
{
    // Listeners are notified only when an answer was really showing.
    if (!m_revealedAnswer)
        return;
    m_revealedAnswer.reset();
    notifyListeners();
}

void MyPrepsProvider::toggleAnswer(int row)
{
    const MyPrepQuestions* question = questionAt(row);
    // One answer is held at a time, without its row. If one is showing, the call hides it
    // whichever row was given; otherwise it reveals the given row's answer, and a row that does
    // not exist reveals nothing.
    if (m_revealedAnswer)
        m_revealedAnswer.reset();
    else if (question)
        m_revealedAnswer = question->questionCorrectAnswer;
    Api::debugLine(QStringLiteral("questionCorrectAnswer: "), m_revealedAnswer.value_or(QStringLiteral("null")));
    notifyListeners();
}

// Shows the new mark at once and saves it afterwards; if saving fails, the old mark is put back.
// The future tells whether the mark was saved, and is false for a row that does not exist.
QFuture<bool> MyPrepsProvider::toggleBookmark(int row)
{
    MyPrepQuestions* question = mutableQuestionAt(row);
    if (!question)
        return QtFuture::makeReadyFuture(false);
    const std::optional<int> before = question->isSaved;
    // Only 1 counts as saved, so both 0 and a missing mark turn into 1.
    const int isSaved = before == 1 ? 0 : 1;
    // The id is copied because the continuation finds the question by it; the row and its pointer
    // may be out of date by then.
    const int questionId = question->questionId.value_or(0);
    question->isSaved = isSaved;
    notifyListeners();
    // Without a linked save the result is false, which takes the same path as a failed save and
    // undoes the mark.
    QFuture<bool> saved = m_links.saveQuestion
                              ? m_links.saveQuestion(questionId, question->mockTestId.value_or(0), isSaved)
                              : QtFuture::makeReadyFuture(false);
    return saved.then(this, [this, questionId, before, isSaved](bool saved) {
        if (saved || !m_prepQuestions.questions)
            return saved;
        // The row may have moved or gone with a newer page; put back only
        // the mark this toggle set.
        for (MyPrepQuestions& shown : *m_prepQuestions.questions) {
            // Comparing the mark as well protects a later tap: if this toggle set 1 and another
            // has since set 0, a failure of the first finds 0 and leaves it.
            if (shown.questionId == questionId && shown.isSaved == isSaved)
                shown.isSaved = before;
        }
        notifyListeners();
        return saved;
    });
}

// Only records the section and notifies; unlike chooseSection it loads nothing and keeps the
// chosen area.
void MyPrepsProvider::selectSection(std::optional<int> section)
{
    m_selectedSection = section;
    notifyListeners();
}

void MyPrepsProvider::selectArea(std::optional<int> area)
{
    m_selectedArea = area;
    notifyListeners();
}

void MyPrepsProvider::resetStudentData()
{
    // The running loads are cancelled before the data is cleared, so a late reply cannot fill the
    // lists with the former student's data again.
    for (Api::Load* load : {&m_myPrepLoad, &m_sectionsLoad, &m_areasLoad, &m_questionsLoad})
        load->cancel();
    m_myPrep = MyPrepModel();
    m_selectedSection.reset();
    m_examSections.clear();
    m_sectionAreas.clear();
    m_selectedArea.reset();
    m_prepQuestions = MyPrepQuestionsModel();
    m_revealedAnswer.reset();
    // Back to page 1 of 1, the same values an empty question list has.
    m_totalPages = 1;
    m_currentPage = 1;
    notifyListeners();
}
