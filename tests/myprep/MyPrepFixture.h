#pragma once

// The fixture the My Prep tests share: the fake service with its fixture
// data, recorders in place of the shell and the signed-in student 101.
#include <QtTest>

#include "../home/Recorders.h"
#include "AppStates.h"
#include "Constant.h"
#include "FakeService.h"
#include "MyPrepsProvider.h"
#include "StateRegistry.h"
#include "WireHelpers.h"

class MyPrepFixture : public QObject
{
protected:
    MyPrepsProvider& prep() { return state<MyPrepsProvider>(); }
    std::vector<devserver::Request> sent(const char* path) { return m_service->requestsTo(path); }

    void setUpOnce()
    {
        QVERIFY(m_data.isValid());
        qputenv("VANTREL_DATA_DIR", m_data.path().toUtf8());
        registerAppStates(StateRegistry::instance());
        Navigator::setInstance(&m_navigator);
        Messenger::setInstance(&m_messenger);
        m_service = std::make_unique<FakeService>();
    }
    void setUpEach()
    {
        m_service->clearScripts();
        m_service->clearRequests();
        m_navigator.clear();
        m_messenger.messages.clear();
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::mediaBaseUrl = m_service->mediaBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::deviceId = QStringLiteral("DEV-1");
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        Constant::examId = 1;
        Constant::examName = QStringLiteral("CAT");
    }
    // Waits until no My Prep load runs.
    bool settled()
    {
        return QTest::qWaitFor([this] {
            return !prep().myPrepLoading() && !prep().sectionsLoading() && !prep().areasLoading() &&
                   !prep().questionsLoading();
        });
    }
    // "name=value" of every field of a request, in order.
    static QStringList wire(const devserver::Request& request)
    {
        QStringList fields;
        for (const auto& [name, value] : request.fields)
            fields << QString::fromStdString(name + "=" + value);
        return fields;
    }

    QTemporaryDir m_data;
    std::unique_ptr<FakeService> m_service;
    RecordingNavigator m_navigator;
    RecordingMessenger m_messenger;
};
