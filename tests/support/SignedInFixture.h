#pragma once

// The base of the area fixtures that test a state object against the fake
// service: the app's links between state objects, recorders in place of the
// shell and a signed-in student 101 preparing for exam 1 on the desktop form.
#include <QtTest>

#include "Api/HttpExchange.h"
#include "Constant.h"
#include "FakeService.h"
#include "Recorders.h"
#include "State/StateRegistry.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"
#include "Wiring/StateLinks.h"

class SignedInFixture : public QObject
{
protected:
    std::vector<devserver::Request> sent(const char* path) { return m_service->requestsTo(path); }

    void setUpOnce()
    {
        QVERIFY(m_data.isValid());
        qputenv("VANTREL_DATA_DIR", m_data.path().toUtf8());
        registerAppStates(StateRegistry::instance());
        connectStateLinks(StateRegistry::instance());
        StateRegistry::instance().setNavigator(&m_navigator);
        StateRegistry::instance().setMessenger(&m_messenger);
        m_service = std::make_unique<FakeService>();
    }
    // Forgets the last test's scripts, requests, pages and messages, and
    // points the app at the fake service.
    void resetService()
    {
        m_service->clearScripts();
        m_service->clearRequests();
        m_navigator.clear();
        m_messenger.clear();
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::mediaBaseUrl = m_service->mediaBase();
    }
    // The same, and signs the student in again.
    void setUpEach()
    {
        resetService();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::deviceId = QStringLiteral("DEV-1");
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        Constant::examId = 1;
    }

    // Every load started, and the loads those started, are over.
    static bool requestsSettled()
    {
        for (int round = 0; round < 20; ++round) {
            if (!QTest::qWaitFor([] { return Api::HttpExchange::unfinishedCount() == 0; }, 10000))
                return false;
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            if (Api::HttpExchange::unfinishedCount() == 0)
                return true;
        }
        return false;
    }

    QTemporaryDir m_data;
    std::unique_ptr<FakeService> m_service;
    RecordingNavigator m_navigator;
    RecordingMessenger m_messenger;
};
