// Deleting the account: the dialog that asks first, every reply of the service,
// and the way to sign-in it leaves.
#include "AccountPageFixture.h"

// Every test opens the dialog through the "Delete Account" row of a real page, so the path from
// the row to the service and on to the sign-in page is covered as a whole. The outcome is read
// from the recorders for messages, pages and requests and from the stored record.
class AccountDeletionTest : public AccountPageFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void cleanupTestCase() { cleanupSuite(); }
    void init() { initEach(); }

    // The width is needed twice: to size the page and to work out how wide the dialog's card
    // should be.
    void deletionDialogAsksFirst_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << true << 1280;
        QTest::newRow("mobile") << false << 400;
    }
    void deletionDialogAsksFirst()
    {
        QFETCH(bool, desktop);
        QFETCH(int, width);
        useForm(desktop);
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>(home(), menu(), orders());
        else
            page = std::make_unique<MyAccountPage>(home(), orders(), &m_navigator);
        page->resize(width, desktop ? 720 : 820);
        page->show();
        // The dialog is looked up as soon as click() returns. It therefore has to be opened
        // without blocking; a nested exec() would keep this line from returning.
        row(page.get(), QStringLiteral("Delete Account"))->click();
        DeleteAccountDialog* dialog = openDialog(page.get());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        // Not dismissible refers to clicks beside the card. The Esc key still closes the dialog,
        // as the end of this test shows.
        QVERIFY(!dialog->isDismissible());
        QCOMPARE(dialog->form(), desktop ? DeleteAccountDialog::Form::Desktop : DeleteAccountDialog::Form::Mobile);
        QCOMPARE(labelText(dialog, "title"), QStringLiteral("We're sorry to see you go! \U0001F494"));
        QCOMPARE(labelText(dialog, "note"), QStringLiteral("Please note: Deleting your account is permanent and "
                                                           "cannot be undone.\nOnce deleted:"));
        QStringList bullets;
        for (auto* line : dialog->findChildren<QLabel*>(QStringLiteral("bulletText")))
            bullets << line->text();
        // The whole list is compared, so a missing, added or reordered line fails.
        QCOMPARE(bullets, (QStringList{"All your personal data will be completely erased for privacy reasons.",
                                       "Any active admissions or enrollments will be cancelled.",
                                       "This action cannot be reversed under any circumstances."}));
        QCOMPARE(labelText(dialog, "question"),
                 QStringLiteral("Are you absolutely sure you want to delete your account?"));
        QCOMPARE(dialog->backButton()->text(), QStringLiteral("No, Take Me Back"));
        QCOMPARE(dialog->deleteButton()->text(), QStringLiteral("Yes, Delete My Account"));
        // In this order, left-aligned, neither cut short.
        const QRect back = dialog->backButton()->geometry();
        const QRect yes = dialog->deleteButton()->geometry();
        // The buttons may stand side by side or, where the card is too narrow, one below the other
        // with the same left edge. In both cases the way back comes before the deletion.
        QVERIFY(back.x() < yes.x() || (back.x() == yes.x() && back.y() < yes.y()));
        // Positions are relative to the parent widget, so this comparison relies on the button and
        // the question having the same parent.
        QCOMPARE(back.x(), dialog->findChild<QLabel*>(QStringLiteral("question"))->x());
        // A button at least as wide as its size hint has room for its full text.
        QVERIFY(yes.width() >= dialog->deleteButton()->sizeHint().width());
        QVERIFY(back.width() >= dialog->backButton()->sizeHint().width());
        const int cardWidth = dialog->card()->width();
        // On desktop 1280 / 1.8 is 711.1, rounded to 711. On mobile 400 - 24 gives 376, which
        // leaves 24 pixels in all beside the card.
        QCOMPARE(cardWidth, desktop ? qRound(width / 1.8) : width - 24);
        shot(dialog, desktop ? QStringLiteral("account_delete_dialog_desktop")
                             : QStringLiteral("account_delete_dialog_mobile"));

        // A click beside the card does not close it; "No, Take Me Back" and Esc do.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible());
        // Closing may delete the dialog or just hide it. The QPointer turns null on deletion, so
        // the test accepts either and does not touch a dead object.
        QPointer<DeleteAccountDialog> watched = dialog;
        dialog->backButton()->click();
        QTRY_VERIFY(watched.isNull() || !watched->isVisible());
        row(page.get(), QStringLiteral("Delete Account"))->click();
        watched = openDialog(page.get());
        QVERIFY(watched);
        QTest::keyClick(watched.data(), Qt::Key_Escape);
        QTRY_VERIFY(watched.isNull() || !watched->isVisible());
        // Two dialogs were opened and left again without a request, a change to the record or a
        // new page. Only the deletion button may start anything.
        QVERIFY(m_service->requests().empty());
        QVERIFY(signedInRecordKept());
        QVERIFY(m_navigator.pageNames().isEmpty());
    }

    // Status 0 is not an HTTP status: in this table it means that the connection is dropped. Both
    // list columns are compared whole, so a second message or an extra page would fail the row.
    void deletionReplies_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("pages");
        const QString yes = R"({"success":true,"message":"Your account has been deleted"})";
        const QString no = R"({"success":false,"message":"Pending orders"})";
        QTest::newRow("desktop, deleted")
            << true << 200 << yes << true << QStringList{"Your account has been deleted"}
            << QStringList{"NewLoginScreen"};
        QTest::newRow("mobile, deleted")
            << false << 200 << yes << true << QStringList{"Your account has been deleted"}
            << QStringList{"LoginScreen"};
        QTest::newRow("refused") << true << 200 << no << false << QStringList{"Pending orders"} << QStringList{};
        QTest::newRow("mobile, refused")
            << false << 200 << no << false << QStringList{"Pending orders"} << QStringList{};
        // The service may have deleted it: the student stays signed in and is told so.
        const QStringList unconfirmed{"The deletion of your account could not be confirmed. Please try again."};
        // The body claims success but the status is 500, and the status wins. The account must not
        // be treated as deleted on the strength of the body alone.
        QTest::newRow("server error") << true << 500 << yes << false << unconfirmed << QStringList{};
        QTest::newRow("not JSON") << false << 200 << "<html>oops</html>" << false << unconfirmed << QStringList{};
        // A status of 200 is not enough either: without a success field in the body, the result
        // counts as unconfirmed. An explicit false, as in the refused rows, shows the service's
        // own message instead.
        QTest::newRow("empty object") << true << 200 << "{}" << false << unconfirmed << QStringList{};
        QTest::newRow("connection dropped")
            << true << 0 << QString() << false << QStringList{ServiceUnreachable::notCompletedText()}
            << QStringList{};
    }
    void deletionReplies()
    {
        QFETCH(bool, desktop);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, deleted);
        useForm(desktop);
        // The held reply waits at the gate named "delete", which keeps the deletion running for as
        // long as the test needs to look at the busy state.
        if (status == 0)
            m_service->drop("/delete-account");
        else
            m_service->hold("/delete-account", "delete", status, body.toStdString());
        std::unique_ptr<QWidget> page;
        if (desktop)
            page = std::make_unique<DesktopMyAccountPage>(home(), menu(), orders());
        else
            page = std::make_unique<MyAccountPage>(home(), orders(), &m_navigator);
        page->show();
        row(page.get(), QStringLiteral("Delete Account"))->click();
        DeleteAccountDialog* dialog = openDialog(page.get());
        QVERIFY(dialog);
        // Reads one pixel of the button, 6 from the left edge at half height, where the fill shows
        // beside the text. It is a lambda because the button has to be painted and read again
        // after its state changes.
        const auto face = [dialog] {
            QWidget* button = dialog->deleteButton();
            return button->grab().toImage().pixelColor(6, button->height() / 2);
        };
        // Taken before the press, as the colour to compare the disabled button with.
        const QColor ready = face();
        dialog->deleteButton()->click();
        QVERIFY(home().isLoading());
        // A second press while the deletion runs sends nothing, and the button
        // looks disabled.
        QVERIFY(!dialog->deleteButton()->isEnabled());
        // The test asks for a greyer colour, not an exact one, so the palette may change as long
        // as the disabled state stays visible.
        QVERIFY(face().hslSaturation() < ready.hslSaturation());
        dialog->deleteButton()->click();
        m_service->openGate("delete");
        QTRY_VERIFY(!home().isLoading());
        const auto sent = m_service->requestsTo("/delete-account");
        // One request after two presses shows that the second was ignored. The count is taken
        // after loading has ended, when a second request would have had its chance to arrive.
        QCOMPARE(int(sent.size()), 1);
        // The student's id is the only field in the request. The value 101 is the id signIn()
        // stored.
        QCOMPARE(fieldNames(sent.at(0)), QStringList{"student_id"});
        QCOMPARE(fieldValue(sent.at(0), "student_id"), QStringLiteral("101"));
        QTEST(m_messenger.messages, "messages");
        QTEST(m_navigator.pageNames(), "pages");
        if (deleted) {
            // Secrets are erased asynchronously, so the first check waits. Once the password is
            // gone, the token and the sign-in flag must be gone too.
            QTRY_VERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
            QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
            QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        } else {
            // Everything stays, and so does the dialog, to try again or go back.
            QVERIFY(signedInRecordKept());
            // Comparing with an optional checks two things at once: that an id is still set and
            // that it is 101.
            QVERIFY(Constant::studentId == std::optional<int>(101));
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->deleteButton()->isEnabled());
            dialog->backButton()->click();
        }
    }

    // In the app the sign-in page opens over the page the dialog belongs to;
    // the dialog steps aside rather than block the sign-in page.
    void deletionDialogMakesWayForSignIn()
    {
        useForm(false);
        m_service->reply("/delete-account", 200, R"({"success":true,"message":"Your account has been deleted"})");
        // This test uses a real page stack and navigator instead of the recorder, because the
        // question is which widget ends up on top and able to take input.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* pages = new PageNavigator(&window);
        layout->addWidget(pages);
        AppNavigator navigator(pages);
        // A plain label serves as the sign-in page. Its object name is what the test looks for on
        // top of the stack.
        AppNavigator::registerPage(QStringLiteral("LoginScreen"), [](const QVariantMap&) {
            auto* signIn = new QLabel(QStringLiteral("sign in"));
            signIn->setObjectName(QStringLiteral("LoginScreen"));
            return signIn;
        });
        auto* page = new MyAccountPage(home(), orders(), &navigator);
        pages->push(page);
        window.resize(400, 820);
        window.show();
        row(page, QStringLiteral("Delete Account"))->click();
        // The dialog may be deleted while the sign-in page opens, so it is held in a QPointer and
        // checked for null below.
        QPointer<DeleteAccountDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        dialog->deleteButton()->click();
        QTRY_COMPARE(pages->top()->objectName(), QStringLiteral("LoginScreen"));
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        // A modal widget left behind, even one hidden under the new page, would block all input to
        // the sign-in page.
        QVERIFY(!QApplication::activeModalWidget());
        // Leaves the registry pointing at the fixture's navigator, since the one used here ends
        // with this function.
        StateRegistry::instance().setNavigator(&m_navigator);
    }
};

// The pages are widgets, so this main has to create a full QApplication.
QTEST_MAIN(AccountDeletionTest)
#include "tst_account_deletion.moc"
