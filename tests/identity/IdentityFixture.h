/*
 * Builds the common ground for identity tests out of a signed-in session, known document values
 * and a visible host window. A suite calls initSuite once, then initEach before and cleanupEach
 * after each test, so stored preferences, student data and leftover dialogs do not pass from one
 * test to the next. Test bodies fill the state object through fillAll, run a request, and read the
 * result back from the recorders, with shownBars joining text and style. StdoutCapture redirects
 * the process's output at descriptor level for tests that look at what was printed.
 */
#pragma once

// The fixture the identity verification tests share: the signed-in student,
// the stand-in service, recorders for the dialogs and message bars, and the
// app's window for the dialogs to open over.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>
#include <unistd.h>

#include "Account/ServiceUnreachable.h"
#include "Api/RequestLog.h"
#include "AppRoutes.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "Dialogs/AadhaarPopup.h"
#include "Dialogs/IdentitySuccessDialog.h"
#include "Dialogs/OtpPopup.h"
#include "FakeService.h"
#include "Navigation/AppNavigator.h"
#include "PreferencesStore.h"
#include "Provider/HomeScreenProvider.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"
#include "TestSupport.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

namespace {

inline QWidget* activeModal()
{
    return QApplication::activeModalWidget();
}

// Everything written to the process's standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        // Text still in stdio's buffer belongs to the time before the capture, so it is flushed to
        // the old output first.
        std::fflush(stdout);
        m_file.open();
        // The duplicate keeps the real output reachable once dup2 has pointed its descriptor at
        // the file.
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }

    // Ends the capture: restore flushes the last buffered text into the file before it is read
    // from the start.
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        // A second call does nothing, so the destructor can follow text() without closing the
        // descriptor twice.
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

const char* const kAadhaar = "987654321098";

} // namespace

class IdentityFixture : public SignedInFixture
{
protected:
    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }
    // The message bars shown, as "info:", "green:" or "red:" and the text.
    QStringList shownBars() const
    {
        QStringList shown;
        // Messages and styles are parallel lists: index i in both describes the same bar.
        for (qsizetype i = 0; i < m_messenger.messages.size(); ++i) {
            const Messenger::Style style = m_messenger.styles[std::size_t(i)];
            const char* kind = style == Messenger::Style::Success   ? "green:"
                               : style == Messenger::Style::Failure ? "red:"
                                                                    : "info:";
            shown << QLatin1String(kind) + m_messenger.messages[i];
        }
        return shown;
    }

    // The demo student waits for verification, as after sign-up.
    void setPending(bool pending)
    {
        m_service->withState([pending](devserver::State& state) {
            // The reference matters: the flag is written into the service's own data, for every
            // student in it.
            for (auto& student : state.data["students"])
                student["identity_pending"] = pending;
        });
    }

    void fillAll()
    {
        home().identity().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        home().identity().epicNumberController().setText(QStringLiteral("ABC1234567"));
        home().identity().holderNameController().setText(QStringLiteral("Asha Verma"));
        home().identity().dlNumberController().setText(QStringLiteral("MH1220110012345"));
        home().identity().dobController().setText(QStringLiteral("1999-04-12"));
    }

    // What every test of the suites runs before and after itself.
    void initSuite()
    {
        setUpOnce();
        registerAppRoutes();
        m_window.resize(900, 680);
        m_window.setObjectName(QStringLiteral("host"));
        m_window.setStyleSheet(QStringLiteral("#host { background: #EEF1F8; }"));
        m_window.show();
    }
    void initEach()
    {
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        home().resetStudentData();
        setUpEach();
        setPending(false);
        StateRegistry::instance().setNavigator(&m_navigator);
        Constant::firstName = QStringLiteral("Asha");
    }
    void cleanupEach()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The host window is a plain QWidget, so the cast spares it for the next test.
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        }
    }

    QWidget m_window;
};
