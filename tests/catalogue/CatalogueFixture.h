#pragma once

// What the catalogue tests share: the fake service, a recorder in place of
// the shell's navigator, a private preferences folder and student 101
// signed in on exam 1.
#include <QPromise>
#include <QtTest>

#include "AllTestListProveder.h"
#include "AppStates.h"
#include "Constant.h"
#include "FakeService.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "PreferencesStore.h"
#include "RequestLog.h"
#include "StateRegistry.h"
#include "TestCardFlows.h"
#include "TestSeriesProveder.h"
#include "WireHelpers.h"

struct Opened
{
    QString name;
    QVariantMap arguments;
};

class RecordingNavigator final : public Navigator
{
public:
    void push(const QString& route, const QVariantMap& arguments = {}) override
    {
        pages.push_back({route, arguments});
    }
    void pop() override {}
    void showDialog(const QString& name, const QVariantMap& arguments = {}) override
    {
        dialogs.push_back({name, arguments});
    }
    void closeTopDialog() override { ++closed; }
    QStringList pageNames() const
    {
        QStringList names;
        for (const Opened& page : pages)
            names << page.name;
        return names;
    }
    std::vector<Opened> pages;
    std::vector<Opened> dialogs;
    int closed = 0;
};

// Stand-ins for the hooks the app connects to the engine, the review and
// the analysis: they record each call, and the access check answers with a
// promise the test resolves.
struct RecordedHooks
{
    QStringList calls;
    std::shared_ptr<QPromise<QString>> access;
    QString accessCode = QStringLiteral("0");
    bool holdAccess = false;
    TestCardFlows::ReviewSections sections;

    TestCardFlows::Hooks hooks()
    {
        TestCardFlows::Hooks h;
        h.accessTest = [this](int id) {
            calls << QStringLiteral("access %1").arg(id);
            access = std::make_shared<QPromise<QString>>();
            access->start();
            QFuture<QString> future = access->future();
            if (!holdAccess)
                answer(accessCode);
            return future;
        };
        h.loadSectionDataList = [this](int id) {
            calls << QStringLiteral("sections %1").arg(id);
            return QtFuture::makeReadyFuture(sections);
        };
        h.loadReviewData = [this](int id, int section) {
            calls << QStringLiteral("review %1 %2").arg(id).arg(section);
        };
        h.loadAnalysis = [this](int id, const QString& type) {
            calls << QStringLiteral("analysis %1 %2").arg(id).arg(type);
        };
        h.loadSectionAnalysis = [this](int section, int id, const QString& type) {
            calls << QStringLiteral("section analysis %1 %2 %3").arg(section).arg(id).arg(type);
        };
        return h;
    }
    void answer(const QString& code)
    {
        if (!access)
            return;
        access->addResult(code);
        access->finish();
        access.reset();
    }
};

class CatalogueFixture : public QObject
{
protected:
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }
    TestSeriesProveder& series() { return state<TestSeriesProveder>(); }
    std::vector<devserver::Request> sent(const char* path) { return m_service->requestsTo(path); }
    // Whether the client has posted to path since this test began. The client
    // logs a request's address as it sends it, so no wait is needed to tell
    // that nothing went out.
    bool posted(const char* path) const
    {
        const QByteArray address = "url: " + m_service->apiBase().toUtf8() + path;
        return std::any_of(m_logged.begin(), m_logged.end(),
                           [&](const QByteArray& line) { return line == address; });
    }

    void setUpOnce()
    {
        QVERIFY(m_data.isValid());
        qputenv("VANTREL_DATA_DIR", m_data.path().toUtf8());
        registerAppStates(StateRegistry::instance());
        Navigator::setInstance(&m_navigator);
        m_service = std::make_unique<FakeService>();
    }

    void setUpEach()
    {
        m_service->clearScripts();
        m_service->clearRequests();
        m_navigator = RecordingNavigator();
        m_hooks = RecordedHooks();
        m_logged.clear();
        Api::setLogSink([this](const QByteArray& line) { m_logged.push_back(line); });
        TestCardFlows::setHooks(m_hooks.hooks());
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::deviceId = QStringLiteral("DEV-1");
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        Constant::examCategoryId = 1;
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 1;
    }

    // Waits for the load and every load it started to settle.
    void settle(const QFuture<void>& future)
    {
        QVERIFY(waitFor(future));
        QTRY_VERIFY(!lists().isLoading());
    }

    QTemporaryDir m_data;
    std::unique_ptr<FakeService> m_service;
    RecordingNavigator m_navigator;
    RecordedHooks m_hooks;
    std::vector<QByteArray> m_logged;
};
