// StartTestProveder: the access check, the start, the dialogs, and what the
// exam screens ask of the session records (kept by TestSession).
#include "StartTestProvider.h"

#include <QPointer>
#include <QVariantMap>

#include <utility>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"

namespace {

using json = nlohmann::ordered_json;

// The reply's "message" when it is a text, else fallback.
QString replyMessage(const Api::JsonView& reply, const QString& fallback = {})
{
    const Api::JsonView found = reply["message"];
    return found.is_string() ? found.get<QString>() : fallback;
}

bool successIsTrue(const Api::JsonView& reply)
{
    return reply["success"] == true;
}

bool successIsFalse(const Api::JsonView& reply)
{
    return reply["success"] == false;
}

bool typeIsOne(const Api::JsonView& reply)
{
    return reply["type"] == "1";
}

// The outcome of a start reply, read whole before anything is committed.
struct StartOutcome
{
    std::optional<StartTestModel::StartSession> session;
    bool noAccess = false; // "type" "1"
    QString message;
    // No usable reply: whether the service took the request at all.
    bool unusable = false;
    bool reached = false;
};

// A message from the service, or ours when it holds no words.
QString wordsOr(const QString& message, const QString& fallback)
{
    return message.trimmed().isEmpty() ? fallback : message;
}

} // namespace

StartTestProveder::StartTestProveder() : m_session([this] { notifyListeners(); }) {}

StartTestProveder::~StartTestProveder() = default;

void StartTestProveder::setLinks(Links links)
{
    m_links = std::move(links);
}

QString StartTestProveder::accessFailedText(bool reached)
{
    return reached ? QStringLiteral("The test could not be started: the service could not complete the request. "
                                    "Please try again.")
                   : QStringLiteral("The test could not be started: the service could not be reached. "
                                    "Please check your connection and try again.");
}

QString StartTestProveder::startRefusedText()
{
    return QStringLiteral("The test could not be started. Please try again.");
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
    operation.onOutcome = [this, result](const Api::Reply& reply) {
        // A decision is "success" false with a text "type"; anything else
        // that is not a plain answer tells the student the check did not go
        // through, so a tap on Start or Resume never ends in silence.
        if (!reply.usable(Api::Family::AnyReply)) {
            Messenger::show(accessFailedText(reply.reached));
            return;
        }
        if (successIsFalse(reply.json)) {
            const Api::JsonView type = reply.json["type"];
            if (!type.is_string()) {
                Messenger::show(accessFailedText(true));
                return;
            }
            *result = type.get<QString>();
            notifyListeners();
            if (*result == QStringLiteral("1")) {
                m_isLoading = false;
                notifyListeners();
                openCoursePage();
            } else if (*result == QStringLiteral("2")) {
                Messenger::show(wordsOr(replyMessage(reply.json), startRefusedText()));
            } else if (*result != QStringLiteral("0")) {
                // A code this app does not know leaves the student where they
                // are; they still hear that the test did not start.
                Messenger::show(startRefusedText());
            }
        } else if (reply.status != 200) {
            Messenger::show(accessFailedText(true));
        } else {
            Messenger::show(QStringLiteral("Error"));
        }
    };
    operation.finally = [this] { notifyListeners(); };
    return Api::send(this, std::move(operation)).then(this, [result] { return *result; });
}

void StartTestProveder::openCoursePage()
{
    // A refused test shows the "not in your package" texts, whatever a refused join showed before.
    Constant::courseListMode = 0;
    if (Constant::isDesktop()) {
        Navigator::openPage(Routes::LayoutScreen);
        if (m_links.showScreen)
            m_links.showScreen(QStringLiteral("CourseList"));
        if (m_links.loadCoursesDetails)
            m_links.loadCoursesDetails(Constant::examCategoryId);
        return;
    }
    if (Constant::platformName == QStringLiteral("iOS"))
        return;
    if (m_links.loadCoursesDetails)
        m_links.loadCoursesDetails(Constant::examCategoryId);
    Navigator::openPage(Routes::CoursesScreen);
}

QFuture<void> StartTestProveder::loadStartTestData(int testId, QObject* context)
{
    m_session.rewind();
    // The queue of an earlier test is kept: its entries carry their own test
    // and attempt, and go out with the next resend pass.
    m_isLoading = true;
    notifyListeners();
    if (!m_answerQueue.entries().empty())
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
    // A test of thousands of questions is read into its records on the
    // worker that parsed its reply; the UI thread only takes them over.
    const int typeCode = Constant::testTypeCode;
    operation.prepare = [typeCode](const Api::Reply& reply) -> std::shared_ptr<void> {
        if (!successIsTrue(reply.json))
            return nullptr;
        return std::make_shared<StartTestModel::StartSession>(
            StartTestModel::readStartReply(reply.json, typeCode));
    };
    operation.onOutcome = [this, outcome, typeCode](const Api::Reply& reply) {
        StartOutcome read;
        if (!reply.usable(Api::Family::AnyReply)) {
            read.unusable = true;
            read.reached = reply.reached;
            *outcome = std::move(read);
            return;
        }
        if (reply.prepared)
            read.session = std::move(*std::static_pointer_cast<StartTestModel::StartSession>(reply.prepared));
        else if (successIsTrue(reply.json))
            read.session = StartTestModel::readStartReply(reply.json, typeCode);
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
        if (!outcome->has_value() || ((*outcome)->unusable && (*outcome)->reached)) {
            // No reply that reads as a test.
            Messenger::show(QStringLiteral("The test could not be loaded. Please try again."));
        } else if ((*outcome)->unusable) {
            Messenger::show(accessFailedText(false));
        } else if ((*outcome)->session) {
            // What the service keeps is read afresh from this start's reply.
            m_answerQueue.forgetKept();
            m_submitMayHaveEnded.reset();
            m_timeUp = false;
            m_session.begin(std::move(*(*outcome)->session));
            restoreNewerAnswers();
            Navigator::openPage(Constant::isDesktop() ? Routes::StartExamScreen : Routes::QuestionsPage);
        } else if ((*outcome)->noAccess) {
            notifyListeners();
            openCoursePage();
        } else {
            Messenger::show(wordsOr((*outcome)->message, startRefusedText()));
        }
        notifyListeners();
    };
    return Api::send(this, std::move(operation));
}

void StartTestProveder::showInstructions(QObject* context)
{
    Q_UNUSED(context);
    Navigator::openDialog(Routes::InstructionsDialog);
}

void StartTestProveder::showOuestion(QObject* context)
{
    Q_UNUSED(context);
    Navigator::openDialog(Routes::QuestionPaperDialog);
}

void StartTestProveder::showNetworkErrorDialog(QObject* context)
{
    Q_UNUSED(context);
    Navigator::openDialog(Routes::NetworkErrorDialog);
}

void StartTestProveder::changeSection(int index)
{
    m_session.changeSection(index);
}

void StartTestProveder::addValueOneliner()
{
    m_session.addValueOneliner();
}

void StartTestProveder::updatePalette(int index)
{
    // Listeners hear of it only when a list changed: a screen files the whole
    // palette on every redraw, and most redraws change nothing.
    if (m_session.palette().fileInPalette(index))
        notifyListeners();
}

void StartTestProveder::updatePalette()
{
    if (m_session.palette().fileAllInPalette())
        notifyListeners();
}

void StartTestProveder::_onKeyPress(const QString& key)
{
    if (refuseAfterTimeUp())
        return;
    m_session.typed().onKeyPress(key);
}

void StartTestProveder::_onClear()
{
    if (refuseAfterTimeUp())
        return;
    m_session.typed().onClear();
}

void StartTestProveder::_onBackspace()
{
    if (refuseAfterTimeUp())
        return;
    m_session.typed().onBackspace();
}

void StartTestProveder::resetStudentData()
{
    m_startLoad.cancel();
    m_session.reset();
    m_isLoading = false;
    m_isSubmitting = false;
    m_timeUp = false;
    m_submitMayHaveEnded.reset();
    // Queued answers carry the last student's token: they never go out under the next one.
    m_answerQueue.clear();
    m_pausedTimeLeft.clear();
    m_isPausing = false;
    notifyListeners();
}
