#pragma once

// What the test session suites share: the stand-in service, recorders in
// place of the shell and the neighbouring features, and a signed-in student.
#include <QtTest>

#include <vector>

#include "ApiClient.h"
#include "AppStates.h"
#include "Constant.h"
#include "FakeService.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "RequestLog.h"
#include "StartTestProvider.h"
#include "StateRegistry.h"
#include "TextFieldValue.h"
#include "WireHelpers.h"

using json = nlohmann::ordered_json;

class ShellRecorder final : public Navigator, public Messenger
{
public:
    void push(const QString& route, const QVariantMap& arguments = {}) override
    {
        pages << route;
        pageArguments.push_back(arguments);
    }
    void pop() override { pages << QStringLiteral("<pop>"); }
    void showDialog(const QString& name, const QVariantMap& = {}) override { dialogs << name; }
    void closeTopDialog() override { pages << QStringLiteral("<close dialog>"); }
    void showMessage(const QString& text, Style = Style::Info) override { messages << text; }
    void clear()
    {
        pages.clear();
        pageArguments.clear();
        dialogs.clear();
        messages.clear();
    }

    QStringList pages;
    std::vector<QVariantMap> pageArguments;
    QStringList dialogs;
    QStringList messages;
};

class EngineFixture : public QObject
{
protected:
    StartTestProveder& session() { return state<StartTestProveder>(); }
    std::vector<devserver::Request> sent(const char* path) { return m_service->requestsTo(path); }

    void setUpOnce()
    {
        registerAppStates(StateRegistry::instance());
        Navigator::setInstance(&m_shell);
        Messenger::setInstance(&m_shell);
        Api::setLogSink([](const QByteArray&) {});
        m_service = std::make_unique<FakeService>();
        Api::ApiClient::instance().setTimeout(std::chrono::milliseconds(3000));
        session().setLinks({
            .loadCoursesDetails = [this](int category) { m_links << QStringLiteral("courses %1").arg(category); },
            .reloadTestList = [this] { m_links << QStringLiteral("test list"); },
            .loadData = [this](int test,
                               const QString& type) { m_links << QStringLiteral("%1 %2").arg(type).arg(test); },
            .loadExamSectionAnalysis =
                [this](int section, int test, const QString& type) {
                    m_links << QStringLiteral("%1 %2 section %3").arg(type).arg(test).arg(section);
                },
        });
    }

    void setUpEach()
    {
        m_service->clearScripts();
        m_service->clearRequests();
        // Every test starts on fresh attempts (with ids of their own, so an
        // entry a test leaves in the queue never lands in the next one's).
        m_service->withState([](devserver::State& state) {
            if (state.data.contains("engine"))
                state.data["engine"]["attempts"] = json::object();
        });
        m_shell.clear();
        m_links.clear();
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::deviceId = QStringLiteral("DEV-1");
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        Constant::examCategoryId = 1;
        Constant::testTypeCode = 5;
        Constant::currentTestTitle.clear();
    }

    void useMobileForm()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
    }

    // Starts testId as a test of type code and waits for the session.
    bool start(int testId, int typeCode)
    {
        Constant::testTypeCode = typeCode;
        QObject page;
        if (!waitFor(session().loadStartTestData(testId, &page)))
            return false;
        return !session().questions().isEmpty();
    }

    int resultId() { return session().result() ? session().result()->id.value_or(0) : 0; }
    int testId() { return session().test() ? session().test()->id.value_or(0) : 0; }

    // Saves the current question's pending answer as a screen does.
    QFuture<void> saveCurrent(AnswerAction action, int timeLeft = 100)
    {
        StartTestProveder& s = session();
        const int index = s.currentIndex();
        const auto* row = s.currentAnswer();
        return s.saveAnswerData(testId(), s.questions()[index].id.value_or(0), index, resultId(),
                                s.questionSeconds(), row->answerId.value_or(json()), row->bookmarked.value_or(0),
                                timeLeft, nullptr, action);
    }

    // The answers the service holds for the running attempt, by question id.
    QMap<QString, QString> serverAnswers()
    {
        QMap<QString, QString> answers;
        const std::string result = std::to_string(resultId());
        m_service->withState([&](devserver::State& state) {
            const json& attempts = state.data["engine"]["attempts"];
            if (!attempts.contains(result))
                return;
            for (const auto& [question, saved] : attempts[result]["answers"].items())
                answers.insert(QString::fromStdString(question),
                               QString::fromStdString(saved["answer"].get<std::string>()));
        });
        return answers;
    }

    void dropOnce(const std::string& path)
    {
        devserver::ScriptedReply drop;
        drop.dropConnection = true;
        m_service->scriptOnce(path, drop);
    }
    void replyOnce(const std::string& path, const std::string& body, int delayMs = 0)
    {
        devserver::ScriptedReply reply;
        reply.body = body;
        reply.delayMs = delayMs;
        m_service->scriptOnce(path, reply);
    }

    std::unique_ptr<FakeService> m_service;
    ShellRecorder m_shell;
    QStringList m_links;
};
