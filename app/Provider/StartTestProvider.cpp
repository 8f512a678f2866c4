// StartTestProveder: the session fields, the access check, the start, the
// section change and what the exam screens ask of the session.
#include "StartTestProvider.h"

#include <QPointer>
#include <QVariantMap>

#include <utility>

#include "ApiClient.h"
#include "Constant.h"
#include "CoursesDetailsProveder.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "RecordJson.h"
#include "RequestLog.h"
#include "ServiceUnreachable.h"
#include "StateRegistry.h"
#include "TextFieldValue.h"

namespace {

using json = nlohmann::ordered_json;

template <class Arguments = Routes::NoArguments>
void pushPage(const Routes::Page<Arguments>& route, const Arguments& arguments = {})
{
    if (Navigator* navigator = Navigator::instance())
        navigator->push(route.id(), arguments.toArguments());
    else
        Api::debugLine(QStringLiteral("No navigator for page "), route.id());
}

void openDialog(const Routes::Dialog<>& dialog)
{
    if (Navigator* navigator = Navigator::instance())
        navigator->showDialog(dialog);
    else
        Api::debugLine(QStringLiteral("No navigator for dialog "), dialog.id());
}

// The reply's "message" when it is a text, else fallback.
QString replyMessage(const json& reply, const QString& fallback = {})
{
    if (reply.is_object()) {
        const auto found = reply.find("message");
        if (found != reply.end() && found->is_string())
            return QString::fromStdString(found->get<std::string>());
    }
    return fallback;
}

bool successIsTrue(const json& reply)
{
    if (!reply.is_object())
        return false;
    const auto found = reply.find("success");
    return found != reply.end() && found->is_boolean() && found->get<bool>();
}

bool successIsFalse(const json& reply)
{
    if (!reply.is_object())
        return false;
    const auto found = reply.find("success");
    return found != reply.end() && found->is_boolean() && !found->get<bool>();
}

bool typeIsOne(const json& reply)
{
    if (!reply.is_object())
        return false;
    const auto found = reply.find("type");
    return found != reply.end() && found->is_string() && found->get<std::string>() == "1";
}

// The outcome of a start reply, read whole before anything is committed.
struct StartOutcome
{
    std::optional<StartTestModel::StartSession> session;
    bool noAccess = false; // "type" "1"
    QString message;
};

} // namespace

StartTestProveder::StartTestProveder() : m_answerController(std::make_unique<TextFieldValue>())
{
    // The course pages load their courses through the course loader unless a test links them elsewhere.
    m_links.loadCoursesDetails = [](int examCategoryId) {
        state<CoursesDetailsProveder>().loadCoursesDetails(examCategoryId);
    };
}

StartTestProveder::~StartTestProveder() = default;

const StartTestProveder::QuestionList* StartTestProveder::currentQuestion() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_questions.size())
        return nullptr;
    return &m_questions[m_currentIndex];
}

const StartTestProveder::AnswerListModel* StartTestProveder::currentAnswer() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return nullptr;
    return &m_answers[m_currentIndex];
}

StartTestProveder::json StartTestProveder::currentPendingAnswer() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_pendingAnswers.size())
        return json();
    return m_pendingAnswers[m_currentIndex];
}

bool StartTestProveder::hasSectionTimers() const
{
    const Test* running = test();
    return running && running->hasSectionTimers() && !m_sections.isEmpty();
}

QuestionStatus StartTestProveder::statusOf(int index) const
{
    if (index < 0 || index >= m_answers.size())
        return QuestionStatus::notViewed;
    const AnswerListModel& row = m_answers[index];
    if (row.attempted.value_or(0) == 0)
        return QuestionStatus::notViewed;
    const bool answered = !StartTestModel::isEmptyAnswer(row.answerId.value_or(json()));
    const int mark = row.bookmarked.value_or(0);
    if (answered && mark == 1)
        return QuestionStatus::answeredAndMarked;
    if (answered && mark == 0)
        return QuestionStatus::answered;
    if (mark == 1)
        return QuestionStatus::marked;
    return QuestionStatus::notAnswered;
}

void StartTestProveder::setCurrentTest(const SectionTestList& test)
{
    m_currentTest = test;
    notifyListeners();
}

void StartTestProveder::setLinks(Links links)
{
    m_links = std::move(links);
}

QFuture<QString> StartTestProveder::accessTest(QObject* context, int testId)
{
    Q_UNUSED(context);
    notifyListeners();
    const QString path = QStringLiteral("/access_test");
    Api::logUrl(QString(), Api::url(path));
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        // The service reads the key with its trailing blank.
        {QStringLiteral("test_id "), QString::number(testId)},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    Api::logRequestBody(fields);
    auto result = std::make_shared<QString>();
    Api::Operation operation;
    operation.path = path;
    operation.fields = fields;
    operation.replyLabel = QStringLiteral("requestBodyData: ");
    operation.onReply = [this, result](const Api::Reply& reply) {
        if (successIsFalse(reply.json)) {
            const json& type = reply.json.at("type");
            if (!type.is_string())
                throw RecordJson::RecordError("access reply: \"type\" is not a text");
            *result = QString::fromStdString(type.get<std::string>());
            notifyListeners();
            if (*result == QStringLiteral("1")) {
                m_isLoading = false;
                notifyListeners();
                openCoursePage();
            } else if (*result == QStringLiteral("2")) {
                Messenger::show(replyMessage(reply.json));
            }
        } else {
            Messenger::show(QStringLiteral("Error"));
        }
    };
    operation.onUnreachable = [](const Api::Reply&) { ServiceUnreachable::show(); };
    operation.finally = [this] { notifyListeners(); };
    return Api::send(this, std::move(operation)).then(this, [result] { return *result; });
}

void StartTestProveder::openCoursePage()
{
    // A refused test shows the "not in your package" texts, whatever a refused join showed before.
    Constant::courseListMode = 0;
    if (Constant::isDesktop()) {
        pushPage(Routes::LayoutScreen);
        state<MenueProveder>().updateScreen(QStringLiteral("CourseList"));
        if (m_links.loadCoursesDetails)
            m_links.loadCoursesDetails(Constant::examCategoryId);
        return;
    }
    if (Constant::platformName == QStringLiteral("iOS"))
        return;
    if (m_links.loadCoursesDetails)
        m_links.loadCoursesDetails(Constant::examCategoryId);
    pushPage(Routes::CoursesScreen);
}

QFuture<void> StartTestProveder::loadStartTestData(int testId, QObject* context)
{
    clearData();
    m_currentIndex = 0;
    m_questionSeconds = 0;
    // The queue of an earlier test is kept: its entries carry their own test
    // and attempt, and go out with the next resend pass.
    m_currentSection = 0;
    m_isLoading = true;
    notifyListeners();
    if (!m_offlineAnswerQueue.empty())
        addSaveQuestionAgain();

    const QString path = QStringLiteral("/start-test-new");
    Api::logUrl(QString(), Api::url(path));
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("test_id"), QString::number(testId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    Api::logRequestBody(fields);

    const bool hasContext = context != nullptr;
    QPointer<QObject> page(context);
    auto outcome = std::make_shared<std::optional<StartOutcome>>();
    Api::Operation operation;
    operation.path = path;
    operation.fields = fields;
    operation.replyLabel = QStringLiteral("MyNewrequestBodyData: ");
    operation.onReply = [this, outcome](const Api::Reply& reply) {
        StartOutcome read;
        if (successIsTrue(reply.json))
            read.session = StartTestModel::readStartReply(reply.json, Constant::testTypeCode);
        else if (typeIsOne(reply.json))
            read.noAccess = true;
        else
            read.message = replyMessage(reply.json);
        *outcome = std::move(read);
    };
    const quint64 generation = m_startLoad.begin();
    operation.finally = [this, outcome, generation, hasContext, page] {
        if (!m_startLoad.finish(generation))
            return; // a later start took over
        m_isLoading = false;
        if (hasContext && !page) {
            // The page that asked is gone: nothing opens over whatever is shown now.
            Api::debugLine(QStringLiteral("Start reply dropped: "), QStringLiteral("its page is gone"));
            notifyListeners();
            return;
        }
        if (!outcome->has_value()) {
            Messenger::show(QStringLiteral("The test could not be loaded. Please try again."));
        } else if ((*outcome)->session) {
            commitSession(std::move(*(*outcome)->session));
            pushPage(Constant::isDesktop() ? Routes::StartExamScreen : Routes::QuestionsPage);
        } else if ((*outcome)->noAccess) {
            notifyListeners();
            openCoursePage();
        } else if (!(*outcome)->message.isEmpty()) {
            Messenger::show((*outcome)->message);
        }
        notifyListeners();
    };
    return Api::send(this, std::move(operation));
}

void StartTestProveder::commitSession(StartTestModel::StartSession&& session)
{
    m_sections = std::move(session.sections);
    m_tests = std::move(session.tests);
    m_results = std::move(session.results);
    m_questions = std::move(session.questions);
    m_answers = std::move(session.answers);
    m_pendingAnswers = std::move(session.pendingAnswers);
    m_options = std::move(session.options);
    // What the service keeps is read afresh from this start's reply.
    m_keptAnswer.clear();
    ++m_lastAct;
    m_currentIndex = 0;
    m_currentSection = 0;
    m_typedUnsaved.clear();
    m_questionSeconds = m_answers.front().timeTaken.value_or(0);
    addValueOneliner();
}

void StartTestProveder::clearData()
{
    m_questions.clear();
    m_tests.clear();
    m_results.clear();
    m_answers.clear();
    m_notAnsweredIds.clear();
    m_notViewedIds.clear();
    m_answeredIds.clear();
    m_markedIds.clear();
    m_answeredMarkedIds.clear();
    m_pendingAnswers.clear();
    m_sections.clear();
    m_options.clear();
    notifyListeners();
}

void StartTestProveder::clearData2()
{
    m_notAnsweredIds.clear();
    m_notViewedIds.clear();
    m_answeredIds.clear();
    m_markedIds.clear();
    m_answeredMarkedIds.clear();
    m_pendingAnswers.clear();
    notifyListeners();
}

void StartTestProveder::keepSectionAnswers(int sectionIndex)
{
    if (sectionIndex < 0 || sectionIndex >= m_sections.size() || m_answers.isEmpty())
        return;
    m_sections[sectionIndex].answers = m_answers;
    notifyListeners();
}

void StartTestProveder::setSectionTimeLeft(int sectionIndex, int seconds)
{
    if (sectionIndex < 0 || sectionIndex >= m_sections.size())
        return;
    m_sections[sectionIndex].timeLeft = seconds;
}

void StartTestProveder::countQuestionSecond()
{
    ++m_questionSeconds;
    if (m_currentIndex >= 0 && m_currentIndex < m_answers.size())
        m_answers[m_currentIndex].timeTaken = m_questionSeconds;
}

void StartTestProveder::changeSection(int index)
{
    if (index != m_currentSection && index >= 0 && index < m_sections.size()) {
        keepSectionAnswers(m_currentSection);
        ++m_lastAct;
        m_currentSection = index;
        clearData2();
        m_currentIndex = 0;
        const StartSectionListModel& section = m_sections[index];
        Api::debugLine(QStringLiteral("My Questions"), section.sectionName.value_or(QStringLiteral("null")));
        // The three lists change together: a section without questions or rows
        // leaves them empty, and rows beyond the questions (or the reverse) are
        // not shown.
        QList<QuestionList> questions = section.questions.value_or(QList<QuestionList>());
        QList<AnswerListModel> answers = section.answers.value_or(QList<AnswerListModel>());
        const qsizetype length = std::min(questions.size(), answers.size());
        questions.resize(length);
        answers.resize(length);
        m_questions = std::move(questions);
        m_answers = std::move(answers);
        m_pendingAnswers.clear();
        for (const AnswerListModel& row : std::as_const(m_answers))
            m_pendingAnswers.append(row.answerId.value_or(json()));
        m_options.clear();
        m_questionSeconds = 0;
        if (!m_answers.isEmpty()) {
            m_answers.front().attempted = 1;
            m_questionSeconds = m_answers.front().timeTaken.value_or(0);
            m_options = m_questions.front().decodedOptions();
        }
        addValueOneliner();
        notifyListeners();
    }
    Api::debugLine(QStringLiteral("ChangeUpdate: Section changed to index "), QString::number(index));
}

void StartTestProveder::addValueOneliner()
{
    const AnswerListModel* row = currentAnswer();
    const json answer = row ? row->answerId.value_or(json()) : json();
    Api::debugLine(QStringLiteral("NewCheckagainData: "), QString::fromStdString(answer.dump()));
    const QuestionList* question = currentQuestion();
    if (!question || !question->isOneliner())
        return;
    m_answerController->setText(answer.is_null() ? QString() : StartTestModel::answerText(answer));
    notifyListeners();
}

void StartTestProveder::reloadCurrentQuestion()
{
    const QuestionList* question = currentQuestion();
    m_options = question ? question->decodedOptions() : QStringList();
    const AnswerListModel* row = currentAnswer();
    m_questionSeconds = row ? row->timeTaken.value_or(0) : 0;
}

void StartTestProveder::chooseOption(int optionNumber)
{
    if (m_currentIndex < 0 || m_currentIndex >= m_pendingAnswers.size())
        return;
    ++m_lastAct;
    m_pendingAnswers[m_currentIndex] = optionNumber;
    notifyListeners();
}

void StartTestProveder::clearCurrentResponse()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return;
    ++m_lastAct;
    m_answers[m_currentIndex].answerId = json("");
    m_pendingAnswers[m_currentIndex] = json("");
    notifyListeners();
}

void StartTestProveder::toggleCurrentBookmark()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return;
    ++m_lastAct;
    AnswerListModel& row = m_answers[m_currentIndex];
    row.bookmarked = row.bookmarked == 1 ? 0 : 1;
    notifyListeners();
}

void StartTestProveder::goToQuestion(int index)
{
    if (index < 0 || index >= m_answers.size())
        return;
    ++m_lastAct;
    m_currentIndex = index;
    AnswerListModel& row = m_answers[index];
    const json answer = row.answerId.value_or(json());
    m_answerController->setText(answer.is_null() ? QString() : StartTestModel::answerText(answer));
    row.attempted = 1;
    if (row.questionId && m_notViewedIds.removeAll(*row.questionId) > 0)
        m_notAnsweredIds.append(*row.questionId);
    reloadCurrentQuestion();
    notifyListeners();
}

void StartTestProveder::previousQuestion()
{
    ++m_lastAct;
    if (m_currentIndex > 0)
        --m_currentIndex;
    reloadCurrentQuestion();
    notifyListeners();
    Api::debugLine(QStringLiteral("questionNo: "), QString::number(m_currentIndex));
}

bool StartTestProveder::fileInPalette(int index)
{
    if (index < 0 || index >= m_answers.size() || !m_answers[index].questionId)
        return false;
    const int id = *m_answers[index].questionId;
    const QuestionStatus status = statusOf(index);
    if (status == QuestionStatus::notViewed) {
        if (m_notViewedIds.contains(id))
            return false;
        m_notViewedIds.append(id);
        return true;
    }
    QList<int>* target = &m_notAnsweredIds;
    if (status == QuestionStatus::answeredAndMarked)
        target = &m_answeredMarkedIds;
    else if (status == QuestionStatus::answered)
        target = &m_answeredIds;
    else if (status == QuestionStatus::marked)
        target = &m_markedIds;
    if (target->contains(id))
        return false;
    for (QList<int>* list :
         {&m_notAnsweredIds, &m_answeredIds, &m_markedIds, &m_answeredMarkedIds, &m_notViewedIds})
        list->removeAll(id);
    target->append(id);
    return true;
}

void StartTestProveder::updatePalette(int index)
{
    // Listeners hear of it only when a list changed: a screen files the whole
    // palette on every redraw, and most redraws change nothing.
    if (fileInPalette(index))
        notifyListeners();
}

void StartTestProveder::updatePalette()
{
    bool changed = false;
    const int count = int(qMin(m_questions.size(), m_answers.size()));
    for (int i = 0; i < count; ++i)
        changed = fileInPalette(i) || changed;
    if (changed)
        notifyListeners();
}

void StartTestProveder::fillAnswerControllerFromRow()
{
    const AnswerListModel* row = currentAnswer();
    if (row && row->answerId && !row->answerId->is_null())
        m_answerController->setText(StartTestModel::answerText(*row->answerId));
    notifyListeners();
}

void StartTestProveder::storeTypedAnswer()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return;
    ++m_lastAct;
    const json typed = m_answerController->text().toStdString();
    m_answers[m_currentIndex].answerId = typed;
    m_pendingAnswers[m_currentIndex] = typed;
    noteTypedAnswer();
    notifyListeners();
}

void StartTestProveder::noteTypedAnswer()
{
    if (m_currentIndex >= 0 && m_currentIndex < m_questions.size() && m_questions[m_currentIndex].id)
        m_typedUnsaved.insert(*m_questions[m_currentIndex].id);
}

void StartTestProveder::_onKeyPress(const QString& key)
{
    ++m_lastAct;
    Api::debugLine(QStringLiteral("My Value: "), key);
    m_answerController->setText(m_answerController->text() + key);
    if (m_currentIndex >= 0 && m_currentIndex < m_answers.size())
        m_answers[m_currentIndex].answerId = json(m_answerController->text().toStdString());
    noteTypedAnswer();
    notifyListeners();
}

void StartTestProveder::_onClear()
{
    ++m_lastAct;
    m_answerController->clear();
    if (m_currentIndex >= 0 && m_currentIndex < m_answers.size())
        m_answers[m_currentIndex].answerId = json("");
    noteTypedAnswer();
    notifyListeners();
}

void StartTestProveder::_onBackspace()
{
    ++m_lastAct;
    QString text = m_answerController->text();
    if (!text.isEmpty()) {
        text.chop(1);
        m_answerController->setText(text);
        if (m_currentIndex >= 0 && m_currentIndex < m_answers.size())
            m_answers[m_currentIndex].answerId = json(text.toStdString());
        noteTypedAnswer();
    }
    notifyListeners();
}

void StartTestProveder::showInstructions(QObject* context)
{
    Q_UNUSED(context);
    openDialog(Routes::InstructionsDialog);
}

void StartTestProveder::showOuestion(QObject* context)
{
    Q_UNUSED(context);
    openDialog(Routes::QuestionPaperDialog);
}

void StartTestProveder::showNetworkErrorDialog(QObject* context)
{
    Q_UNUSED(context);
    openDialog(Routes::NetworkErrorDialog);
}

void StartTestProveder::resetStudentData()
{
    m_startLoad.cancel();
    m_currentTest = SectionTestList();
    m_options.clear();
    m_questions.clear();
    m_tests.clear();
    m_results.clear();
    m_answers.clear();
    m_sections.clear();
    m_currentSection = 0;
    m_isLoading = false;
    m_questionSeconds = 0;
    m_currentIndex = 0;
    m_answerController->clear();
    m_notAnsweredIds.clear();
    m_notViewedIds.clear();
    m_answeredIds.clear();
    m_markedIds.clear();
    m_answeredMarkedIds.clear();
    m_pendingAnswers.clear();
    m_isSubmitting = false;
    // Queued answers carry the last student's token: they never go out under the next one.
    m_offlineAnswerQueue.clear();
    m_lastPassUnreachable = false;
    m_isPausing = false;
    notifyListeners();
}
