/*
 * Holds the solutions review of a finished test and the state of moving through it. A review load
 * empties that state and tells listeners, then its commit fills in questions, results and the
 * first question's options in one go. Stepping moves an index over the loaded list, and the
 * options and revealed answer follow that index. The section list has a load of its own, and for
 * tests reviewed by section its failure also fails the review, which decides the path retry()
 * takes. A generation number, raised whenever the questions are dropped or replaced, lets late
 * bookmark replies see that their list is gone.
 */
#include "ExamQuestionAnswerProveder.h"

#include <QThreadPool>

#include <memory>
#include <utility>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "State/Navigator.h"

namespace {

using Json = nlohmann::ordered_json;

// From this size on, clearData() hands the list to a worker: 1000 questions go aside, 999 are
// cleared in place.
constexpr qsizetype kQuestionsFreedAside = 1000;

// What one review reply holds, read whole before anything is kept.
struct ReviewReply
{
    QList<ExamQuestionAnswerModel::QuestionAnswers> questions;
    QList<ExamQuestionAnswerModel::Result> results;
    QStringList firstOptions;
};

// The object check comes first, so a reply that is an array or a bare value counts as no success,
// and so does one without a status.
bool isSuccess(const Api::JsonView& json)
{
    return json.is_object() && json.contains("status") && json["status"] == "Success";
}

// The review from the reply's own values and its question rows.
ReviewReply reviewOf(const Api::JsonView& values, QList<ExamQuestionAnswerModel::QuestionAnswers>&& questions)
{
    if (!isSuccess(values))
        throw RecordJson::RecordError("the review reply is not a success");
    // A missing result list rejects the whole reply, whereas an empty question list is accepted
    // and ends as LoadOutcome::Empty.
    const std::optional<Api::JsonView> results = RecordJson::present(values, "result");
    if (!results)
        throw RecordJson::RecordError("the review reply lacks its lists");
    ReviewReply parsed;
    parsed.questions = std::move(questions);
    parsed.results = RecordJson::elements<ExamQuestionAnswerModel::Result>(*results, "result");
    // first() must not be called on an empty list. Decoding here keeps that work with the parsing,
    // so the commit only has to move the options in.
    if (!parsed.questions.isEmpty())
        parsed.firstOptions = ExamQuestionAnswerModel::decodeOptions(parsed.questions.first().options);
    return parsed;
}

// Decides two things: whether a section id limits the review, and whether a failed section list
// counts as a failed review.
bool isTestWithSections()
{
    return Constant::testTypeCode == 5 || Constant::testTypeCode == 8;
}

} // namespace

ExamQuestionAnswerProveder::ExamQuestionAnswerProveder() = default;

ExamQuestionAnswerProveder::~ExamQuestionAnswerProveder() = default;

// The pointer leads into m_questionAnswers itself, so it must not be kept across a load or a
// clear. With no questions the index rests at 0, which fails the size check and gives null.
const ExamQuestionAnswerProveder::QuestionAnswers* ExamQuestionAnswerProveder::currentQuestion() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_questionAnswers.size())
        return nullptr;
    return &m_questionAnswers[m_currentIndex];
}

QFuture<void> ExamQuestionAnswerProveder::loadData(qint64 testId, std::optional<qint64> sectionId)
{
    m_revealedAnswer.reset();
    m_sectionId.reset();
    m_sectionsFailed = false;
    m_examId = testId;
    m_currentIndex = 0;
    // With test type 5, section 12 is sent as section_id and remembered. With type 3 and section
    // 12, or type 5 and section 0, the whole test is asked for and m_sectionId stays empty.
    const bool limited = isTestWithSections() && sectionId && *sectionId != 0;
    if (limited)
        m_sectionId = sectionId;
    m_options.clear();
    m_outcome = LoadOutcome::None;
    // Raised before the request, so a bookmark reply arriving during the load no longer matches.
    // The resets above come before clearData() because that call notifies, and listeners must not
    // see the old answer or options beside an empty list.
    ++m_dataGeneration;
    clearData();

    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("exam_id"), QString::number(testId)},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    if (limited)
        fields.push_back({QStringLiteral("section_id"), QString::number(*sectionId)});

    return Api::load<ReviewReply>(
        this, m_load,
        {.path = QStringLiteral("/exam_question_answer_new"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 if (!isSuccess(reply.json))
                     throw RecordJson::RecordError("the review reply is not a success");
                 const std::optional<Api::JsonView> questions =
                     RecordJson::present(reply.json, "question_answers");
                 if (!questions)
                     throw RecordJson::RecordError("the review reply lacks its lists");
                 return reviewOf(reply.json,
                                 RecordJson::elements<QuestionAnswers>(*questions, "question_answers"));
             },
         .commit =
             [this](ReviewReply&& reply) {
                 // All fields are set before calculate() notifies, so listeners never see new
                 // questions with old results or options.
                 m_questionAnswers = std::move(reply.questions);
                 m_results = std::move(reply.results);
                 m_options = std::move(reply.firstOptions);
                 m_outcome = m_questionAnswers.isEmpty() ? LoadOutcome::Empty : LoadOutcome::Loaded;
                 ++m_dataGeneration;
                 calculate();
             },
         .onFailure = [this] { m_outcome = LoadOutcome::Failed; },
         // A review of thousands of questions is read into its records on a
         // worker.
         .parseAside = true});
}

// The load's own future carries no value, so the commit stores the rows in a shared list that the
// final continuation returns. If the commit does not run, that list is still empty, which is what
// callers get after a failure.
QFuture<QList<ExamQuestionAnswerProveder::Sections>> ExamQuestionAnswerProveder::loadSectionDataList(qint64 testId)
{
    auto list = std::make_shared<QList<Sections>>();
    m_sectionsFailed = false;
    notifyListeners();
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("id"), QString::number(testId)},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("type"), QStringLiteral("stats")},
    };
    QFuture<void> done = Api::load<QList<Sections>>(
        this, m_sectionsLoad,
        {.path = QStringLiteral("/exam-analysis-new"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 Api::debugLine(QStringLiteral("MyNewCheckData: "), QString::fromStdString(reply.json.dump()));
                 if (!isSuccess(reply.json))
                     throw RecordJson::RecordError("the section list reply is not a success");
                 const std::optional<Api::JsonView> rows = RecordJson::present(reply.json, "section_wise_stats");
                 // A successful reply without section rows is an empty list, not a failure.
                 if (!rows)
                     return QList<Sections>{};
                 return RecordJson::elements<Sections>(*rows, "section_wise_stats");
             },
         .commit =
             [this, list](QList<Sections>&& sections) {
                 *list = std::move(sections);
                 m_sections = *list;
                 ++m_sectionsGeneration;
             },
         .onFailure =
             [this, testId] {
                 m_sections.clear();
                 ++m_sectionsGeneration;
                 // Without its sections a review by section would open on every
                 // section's questions at once, under a selector with no entry.
                 if (!isTestWithSections())
                     return;
                 m_sectionsFailed = true;
                 // The test id is recorded here because loadData() may not have run for this test
                 // yet, and retry() reads it from this field.
                 m_examId = testId;
                 m_sectionId.reset();
                 m_revealedAnswer.reset();
                 m_currentIndex = 0;
                 m_options.clear();
                 m_questionAnswers.clear();
                 m_results.clear();
                 m_outcome = LoadOutcome::Failed;
                 ++m_dataGeneration;
             }});
    return done.then(this, [list] { return *list; });
}

QFuture<void> ExamQuestionAnswerProveder::retry()
{
    const qint64 testId = m_examId;
    // The section id is passed by value, so it survives the reset of m_sectionId at the start of
    // loadData().
    if (!m_sectionsFailed)
        return loadData(testId, m_sectionId);
    // The continuation returns a future itself; unwrap() flattens the two, so the caller's future
    // finishes only after the questions' load as well.
    return loadSectionDataList(testId)
        .then(this,
              [this, testId](const QList<Sections>& sections) {
                  // loadSectionDataList() clears this flag at its start, so finding it set means
                  // this new attempt failed too, and no questions are requested.
                  if (m_sectionsFailed)
                      return QtFuture::makeReadyFuture();
                  // No section, or a first one without an id, gives 0, which loadData() takes as
                  // no limit.
                  const qint64 first = !sections.isEmpty() ? sections.first().sectionId.value_or(0) : 0;
                  return loadData(testId, first);
              })
        .unwrap();
}

void ExamQuestionAnswerProveder::calculate()
{
    notifyListeners();
}

// Empties questions and results only; the index, options and outcome are left for the caller to
// reset.
void ExamQuestionAnswerProveder::clearData()
{
    // The questions of a long review are freed on a worker: the next load
    // does not wait for thousands of records to go.
    if (m_questionAnswers.size() >= kQuestionsFreedAside)
        QThreadPool::globalInstance()->start(
            [questions = std::exchange(m_questionAnswers, {})]() mutable { questions = {}; });
    // After the exchange above the list is already empty, so this does its work for the shorter
    // lists.
    m_questionAnswers.clear();
    m_results.clear();
    notifyListeners();
}

// Works on the current index, so callers move the index first. Without a question the options
// become empty.
void ExamQuestionAnswerProveder::decodeOptions()
{
    const QuestionAnswers* question = currentQuestion();
    try {
        m_options = question ? ExamQuestionAnswerModel::decodeOptions(question->options) : QStringList();
    } catch (const RecordJson::RecordError&) {
        // A question whose options do not decode shows no option rows.
        m_options.clear();
    }
}

void ExamQuestionAnswerProveder::showQuestion(int index)
{
    if (index < 0 || index >= m_questionAnswers.size())
        return;
    m_currentIndex = index;
    m_revealedAnswer.reset();
    decodeOptions();
    notifyListeners();
}

void ExamQuestionAnswerProveder::nextQuestion()
{
    if (!m_questionAnswers.isEmpty()) {
        // With 10 questions, index 9 gives (9 + 1) % 10 = 0. The check above also keeps the modulo
        // from dividing by zero.
        m_currentIndex = (m_currentIndex + 1) % m_questionAnswers.size();
        m_revealedAnswer.reset();
        Api::debugLine(QStringLiteral("questionNo: "), QString::number(m_currentIndex));
    }
    decodeOptions();
    notifyListeners();
}

void ExamQuestionAnswerProveder::previousQuestion()
{
    // At the first question nothing moves, and a revealed answer stays revealed.
    if (!m_questionAnswers.isEmpty() && m_currentIndex > 0) {
        --m_currentIndex;
        m_revealedAnswer.reset();
        Api::debugLine(QStringLiteral("questionNo: "), QString::number(m_currentIndex));
    }
    decodeOptions();
    notifyListeners();
}

void ExamQuestionAnswerProveder::toggleAnswer()
{
    const QuestionAnswers* question = currentQuestion();
    if (!question)
        return;
    // Whether the optional holds a value is the shown or hidden state. A question without a
    // correct answer stores an empty string, so it still counts as revealed and the next call
    // hides it.
    if (m_revealedAnswer)
        m_revealedAnswer.reset();
    else
        m_revealedAnswer = question->correctAnswer.value_or(QString());
    Api::debugLine(QStringLiteral("questionCorrectAnswer: "), m_revealedAnswer.value_or(QStringLiteral("null")));
    notifyListeners();
}

void ExamQuestionAnswerProveder::chooseSection(qint64 sectionId)
{
    m_sectionId = sectionId;
    loadData(m_examId, sectionId);
}

QString ExamQuestionAnswerProveder::bookmarkFailedText()
{
    return QStringLiteral("Could not save the bookmark. Please try again.");
}

// Marks every row with this id, without stopping at the first, and leaves notifying to the caller.
void ExamQuestionAnswerProveder::setSaved(qint64 questionId, qint64 saved)
{
    for (QuestionAnswers& question : m_questionAnswers) {
        if (question.questionId == questionId)
            question.saved = saved;
    }
}

QFuture<void> ExamQuestionAnswerProveder::toggleSaved()
{
    const QuestionAnswers* question = currentQuestion();
    if (!question || !question->questionId)
        return QtFuture::makeReadyFuture();
    const qint64 questionId = *question->questionId;
    // Anything but 1, a missing value included, counts as not saved, so the first flip sends 1.
    const qint64 before = question->saved.value_or(0) == 1 ? 1 : 0;
    const qint64 after = before == 1 ? 0 : 1;
    Api::debugLine(QStringLiteral("ID: "), QString::number(questionId));
    setSaved(questionId, after);
    notifyListeners();

    const quint64 generation = m_dataGeneration;
    Api::Operation operation;
    operation.path = QStringLiteral("/save_question");
    operation.fields = {
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("question_id"), QString::number(questionId)},
        {QStringLiteral("test_id"), QString::number(m_examId)},
        {QStringLiteral("is_saved"), QString::number(after)},
    };
    operation.onOutcome = [this, generation, questionId, before, after](const Api::Reply& reply) {
        const bool confirmed = reply.received && reply.parsed && reply.status == 200 && reply.json.is_object() &&
                               reply.json.contains("success") && reply.json["success"] == true;
        if (confirmed)
            return;
        // Put the mark back, unless the review was reloaded or the student has
        // flipped it again since.
        if (generation == m_dataGeneration) {
            for (const QuestionAnswers& question : m_questionAnswers) {
                // If the student flips 0 to 1 and back to 0, a failure of the first request finds
                // 0 instead of 1 and leaves the newer choice alone.
                if (question.questionId == questionId && question.saved.value_or(0) == after) {
                    setSaved(questionId, before);
                    notifyListeners();
                    break;
                }
            }
        }
        // A readable 200 reply that does not confirm is the service's own refusal and gets its own
        // message; other failures get the retry text.
        const bool refusedByService = reply.received && reply.parsed && reply.status == 200;
        Messenger::show(refusedByService ? QStringLiteral("Something Went to Be Wrong ") : bookmarkFailedText());
    };
    return Api::send(this, std::move(operation));
}

void ExamQuestionAnswerProveder::resetStudentData()
{
    // Loads are cancelled before the fields are cleared, and listeners hear of it once, when
    // nothing of the former student is left.
    m_load.cancel();
    m_sectionsLoad.cancel();
    m_sections.clear();
    m_sectionsFailed = false;
    ++m_sectionsGeneration;
    m_options.clear();
    m_sectionId.reset();
    m_revealedAnswer.reset();
    m_currentIndex = 0;
    m_questionAnswers.clear();
    m_results.clear();
    m_examId = 0;
    m_outcome = LoadOutcome::None;
    // Bookmark replies of the last student's review are dropped by this number.
    ++m_dataGeneration;
    notifyListeners();
}
