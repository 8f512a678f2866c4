/*
 * Gives each test the same starting point and helpers to build on it. setUpEach() wipes what an
 * earlier test left and fills the Constant globals with a known student and device. signIn() is a
 * separate step, for tests that also need the stored record of a signed-in student. Preferences,
 * credentials and Constant are shared by the whole process, so setUpEach() has to run before a
 * test relies on them.
 */
#pragma once

// The fixture the HomeScreenProvider tests share: a fake service, recorders in
// place of the shell, a private preferences folder and a signed-in student 101.
#include <QtTest>

#include "CredentialStore.h"
#include "PreferencesStore.h"
#include "Provider/HomeScreenProvider.h"
#include "Session/SignInRecord.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "State/TextFieldValue.h"

class HomeFixture : public SignedInFixture
{
protected:
    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

    void setUpEach()
    {
        // Clearing comes first, so nothing it resets can undo the Constant values set below.
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        resetService();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        Constant::examCategoryId = 1;
        Constant::deviceIp = QStringLiteral("127.0.0.1");
        Constant::deviceName = QStringLiteral("Lab PC");
        Constant::deviceId = QStringLiteral("DEV-1");
        Constant::deviceToken.clear();
        Constant::appVersion = QStringLiteral("2.0.7");
        Constant::buildNumber = QStringLiteral("15");
    }

    // Writes the same student to the stored record and to the live Constant values. Change both
    // together, for example id 101 and exam 3, or the two will disagree.
    void signIn()
    {
        auto& store = PreferencesStore::instance();
        store.setBool(SignInRecord::kLoginUser, true);
        store.setInt(SignInRecord::kCustomersId, 101);
        store.setString(SignInRecord::kUserName, QStringLiteral("Asha"));
        store.setString(SignInRecord::kLastName, QStringLiteral("Verma"));
        store.setString(SignInRecord::kUserEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kExamName, QStringLiteral("CAT"));
        store.setInt(SignInRecord::kExamId, 3);
        auto& credentials = CredentialStore::instance();
        // Credential writes are asynchronous, so each is waited for. A failing QVERIFY leaves this
        // method at once, before the Constant values below are set.
        QVERIFY(waitFor(credentials.write(SignInRecord::kPasswordSecret, QStringLiteral("demo1234"))));
        QVERIFY(waitFor(credentials.write(SignInRecord::kApiTokenSecret, QStringLiteral("demo-token-101"))));
        Constant::studentId = 101;
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        Constant::mobile = QStringLiteral("9876543210");
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 3;
    }

    // Turns the asynchronous read into a plain return value by waiting for the future before
    // taking its result.
    QString secret(const QString& key)
    {
        QFuture<QString> read = CredentialStore::instance().read(key);
        waitFor(read);
        return read.result();
    }
};
