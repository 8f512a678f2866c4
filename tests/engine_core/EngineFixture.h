#pragma once

// What the test session suites share: the signed-in fixture and recorders in
// place of the neighbouring features.
#include "SignedInFixture.h"

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Provider/MenueProveder.h"
#include "Provider/StartTestProvider.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"

using json = nlohmann::ordered_json;

class EngineFixture : public SignedInFixture
{
protected:
    StartTestProveder& session() { return state<StartTestProveder>(); }

    void setUpOnce()
    {
        SignedInFixture::setUpOnce();
        Api::setLogSink([](const QByteArray&) {});
        StateRegistry::instance().api().setTimeout(std::chrono::milliseconds(3000));
        // The shell's page switch stays the app's own; the rest is recorded.
        StartTestProveder::Links links = session().links();
        links.loadCoursesDetails = [this](int category) { m_links << QStringLiteral("courses %1").arg(category); };
        links.reloadTestList = [this] { m_links << QStringLiteral("test list"); };
        links.loadData = [this](int test, const QString& type) {
            m_links << QStringLiteral("%1 %2").arg(type).arg(test);
        };
        links.loadExamSectionAnalysis = [this](int section, int test, const QString& type) {
            m_links << QStringLiteral("%1 %2 section %3").arg(type).arg(test).arg(section);
        };
        session().setLinks(std::move(links));
    }

    void setUpEach()
    {
        SignedInFixture::setUpEach();
        // Every test starts on fresh attempts (with ids of their own, so an
        // entry a test leaves in the queue never lands in the next one's).
        m_service->withState([](devserver::State& state) {
            if (state.data.contains("engine"))
                state.data["engine"]["attempts"] = json::object();
        });
        m_links.clear();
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
        return !session().session().questions().isEmpty();
    }

    int resultId() { return session().session().result() ? session().session().result()->id.value_or(0) : 0; }
    int testId() { return session().session().test() ? session().session().test()->id.value_or(0) : 0; }

    // Saves the current question's pending answer as a screen does.
    QFuture<void> saveCurrent(AnswerAction action, int timeLeft = 100)
    {
        StartTestProveder& s = session();
        const int index = s.session().currentIndex();
        const auto* row = s.session().currentAnswer();
        return s.saveAnswerData(testId(), s.session().questions()[index].id.value_or(0), index, resultId(),
                                s.session().questionSeconds(), row->answerId.value_or(json()),
                                row->bookmarked.value_or(0), timeLeft, nullptr, action);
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

    // The pages pushed, "<pop>" and "<close dialog>", in order.
    QStringList pageSteps() const
    {
        QStringList steps;
        for (const QString& event : m_navigator.events) {
            if (event.startsWith(QLatin1String("push:")))
                steps << event.mid(5);
            else if (event == QLatin1String("pop"))
                steps << QStringLiteral("<pop>");
            else if (event == QLatin1String("close"))
                steps << QStringLiteral("<close dialog>");
        }
        return steps;
    }

    QStringList m_links;
};
