#pragma once

// What the catalogue tests share: the signed-in fixture (student 101 on
// exam 1) and stand-ins for the hooks of the neighbouring features.
#include "SignedInFixture.h"

#include <QPromise>

#include "Api/RequestLog.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/TestCardFlows.h"
#include "Provider/TestSeriesProveder.h"

// Stand-ins for the hooks the app connects to the engine, the review and
// the analysis: they record each call, and the access check answers with a
// promise the test resolves. The activity log and the shell's page switch
// stay the app's own.
struct RecordedHooks
{
    QStringList calls;
    std::shared_ptr<QPromise<QString>> access;
    QString accessCode = QStringLiteral("0");
    bool holdAccess = false;
    TestCardFlows::ReviewSections sections;

    TestCardFlows::Hooks hooks(TestCardFlows::Hooks h)
    {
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

class CatalogueFixture : public SignedInFixture
{
protected:
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }
    TestSeriesProveder& series() { return state<TestSeriesProveder>(); }
    MenueProveder& menu() { return state<MenueProveder>(); }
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
        SignedInFixture::setUpOnce();
        m_appHooks = TestCardFlows::hooks();
    }

    void setUpEach()
    {
        SignedInFixture::setUpEach();
        m_hooks = RecordedHooks();
        m_logged.clear();
        Api::setLogSink([this](const QByteArray& line) { m_logged.push_back(line); });
        TestCardFlows::setHooks(m_hooks.hooks(m_appHooks));
        Constant::examCategoryId = 1;
        Constant::examName = QStringLiteral("CAT");
    }

    // Waits for the load and every load it started to settle.
    void settle(const QFuture<void>& future)
    {
        QVERIFY(waitFor(future));
        QTRY_VERIFY(!lists().isLoading());
    }

    RecordedHooks m_hooks;
    // The app's hooks, as the signed-in fixture linked them.
    TestCardFlows::Hooks m_appHooks;
    std::vector<QByteArray> m_logged;
};
