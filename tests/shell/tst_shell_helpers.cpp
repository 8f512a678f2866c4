/*
 * Checks the static helpers of Constant that format durations, ordinals and numbers, decide
 * whether a date has opened, make verification codes and filter links. The formatting tests are
 * plain tables of input and expected text. The date gate is tested with a time passed in, with the
 * current date and with an installed manual clock. The link tests write to process-wide state, the
 * Constant::links map and a method call handler, and the handler is removed again at the end of
 * its slot.
 */
#include <QtTest>

#include "Constant.h"
#include "TickSource.h"
#include "engine_app.h"

// The display helpers of Constant that cards, tables and leaderboards use.
class ShellHelpersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void minutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        // Below 60 the text has minutes alone. From 60 on it has hours and the remainder, which is
        // shown even when it is zero: 90 is 1 * 60 + 30, so "1hr 30min", and 120 gives "2hr 0min".
        QTest::newRow("45") << 45 << "45min";
        QTest::newRow("59") << 59 << "59min";
        QTest::newRow("60") << 60 << "1hr 0min";
        QTest::newRow("90") << 90 << "1hr 30min";
        QTest::newRow("120") << 120 << "2hr 0min";
        QTest::newRow("0") << 0 << "0min";
    }
    void minutes()
    {
        QFETCH(int, minutes);
        QTEST(Constant::convertMinutesToHours(minutes), "text");
    }

    void seconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("75") << 75 << "01:15";
        QTest::newRow("3599") << 3599 << "59:59";
        // The hours part appears from 3600 on, so 3599 is still "59:59". For 3725 the split is 1 *
        // 3600 + 2 * 60 + 5, giving "01:02:05".
        QTest::newRow("3600") << 3600 << "01:00:00";
        QTest::newRow("3725") << 3725 << "01:02:05";
        // Two digits are the least width and not a limit: 360000 / 3600 = 100 hours are written in
        // full.
        QTest::newRow("100 hours") << 360000 << "100:00:00";
    }
    void seconds()
    {
        QFETCH(int, seconds);
        QTEST(Constant::convertSecondsToTime(seconds), "text");
    }

    void ordinals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << "0"
                           << "0th";
        QTest::newRow("1") << "1"
                           << "1st";
        QTest::newRow("2") << "2"
                           << "2nd";
        QTest::newRow("3") << "3"
                           << "3rd";
        QTest::newRow("4") << "4"
                           << "4th";
        // The last digit picks the suffix except when the last two are 11, 12 or 13: 21 ends in 1
        // and takes "st", while 11 takes "th".
        QTest::newRow("11") << "11"
                            << "11th";
        QTest::newRow("12") << "12"
                            << "12th";
        QTest::newRow("13") << "13"
                            << "13th";
        QTest::newRow("21") << "21"
                            << "21st";
        QTest::newRow("22") << "22"
                            << "22nd";
        QTest::newRow("23") << "23"
                            << "23rd";
        // Every hundred's 11, 12 and 13 take "th" too.
        QTest::newRow("111") << "111"
                             << "111th";
        QTest::newRow("112") << "112"
                             << "112th";
        QTest::newRow("113") << "113"
                             << "113th";
        QTest::newRow("121") << "121"
                             << "121st";
        // The number is read just to choose the suffix; the text itself is kept, so the leading
        // zero survives.
        QTest::newRow("text kept as given") << "07"
                                            << "07th";
        // Text that is not a number comes back without a suffix.
        QTest::newRow("not a number") << "abc"
                                      << "abc";
    }
    void ordinals()
    {
        QFETCH(QString, number);
        QTEST(Constant::addOrdinalSuffix(number), "text");
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        // Blank input gives no value at all, which callers can tell apart from "0.0", the result
        // for text such as "abc" that does not parse.
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("blanks") << "   " << false << "";
        QTest::newRow("abc") << "abc" << true << "0.0";
        QTest::newRow("0") << "0" << true << "0.0";
        QTest::newRow("0.00") << "0.00" << true << "0.0";
        QTest::newRow("7") << "7" << true << "7.0";
        QTest::newRow("12.34") << "12.34" << true << "12.3";
        // Rounded to one decimal, not cut off: -3.26 becomes -3.3, where cutting would give -3.2.
        QTest::newRow("negative") << "-3.26" << true << "-3.3";
        // Spaces around the number are ignored, and 5.26 rounds up to 5.3.
        QTest::newRow("padded") << " 5.26 " << true << "5.3";
    }
    void numbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, present);
        const std::optional<QString> text = Constant::formatToDoubleString(number);
        QCOMPARE(text.has_value(), present);
        // An empty optional must not be dereferenced, so rows without a value skip the text
        // comparison and their text column is a filler.
        if (present)
            QTEST(*text, "text");
    }

    void dateGate_data()
    {
        QTest::addColumn<int>("secondsAfterMidnight");
        QTest::addColumn<bool>("open");
        // 72 * 3600 = 259200 seconds, counted from midnight at the start of the date.
        const int gate = 72 * 3600;
        // The limit is inclusive: 259199 seconds is still closed and 259200 is open.
        QTest::newRow("one second before 72 hours") << gate - 1 << false;
        QTest::newRow("at 72 hours") << gate << true;
        QTest::newRow("a day later") << gate + 86400 << true;
        // 2 * 86400 = 172800 seconds, which is below the limit of 259200.
        QTest::newRow("two days later") << 2 * 86400 << false;
        QTest::newRow("same day") << 0 << false;
    }
    void dateGate()
    {
        QFETCH(int, secondsAfterMidnight);
        const QDate day(2025, 3, 10);
        // Counts from local midnight of the same day that is passed as text below, so the two
        // dates have to be changed together.
        const QDateTime now = day.startOfDay().addSecs(secondsAfterMidnight);
        QTEST(Constant::isDateAccessible(QStringLiteral("2025-03-10"), now), "open");
    }

    void dateGateAgainstTheClock()
    {
        const QDate today = QDate::currentDate();
        // Uses the form without a time, so the helper finds the present moment itself. With days
        // of 24 hours, midnight three days ago is at least 72 hours back and midnight two days ago
        // is less than that, whatever the hour of the run.
        QVERIFY(Constant::isDateAccessible(today.addDays(-3).toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY(!Constant::isDateAccessible(today.addDays(-2).toString(QStringLiteral("yyyy-MM-dd"))));
    }

    // The gate reads the app's tick source: a test's manual clock opens it
    // exactly 72 hours after the start of the test's day.
    void dateGateFollowsTheTickSource()
    {
        TickSource clock(TickSource::Mode::Manual);
        TickSource::install(&clock);
        // The manual clock stands at the midnight where the date begins, so what is advanced below
        // is exactly the time since the gate started counting.
        clock.setNow(QDate(2025, 3, 10).startOfDay());
        const QString day = QStringLiteral("2025-03-10");
        QVERIFY(!Constant::isDateAccessible(day));
        // Stops at 71:59:59, one second short, so the next single second is what opens the gate.
        clock.advance(std::chrono::hours(72) - std::chrono::seconds(1));
        QVERIFY(!Constant::isDateAccessible(day));
        clock.advance(std::chrono::seconds(1));
        QVERIFY(Constant::isDateAccessible(day));
        // Takes the local clock out before it goes out of scope, so that nothing reads the time
        // from a destroyed object.
        TickSource::install(nullptr);
    }

    void dateGateStaysClosedOnBadDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "soon";
        // This row and the next name dates in 2020, long past the 72 hours. They would open the
        // gate if they were read as dates, so it is the failed parse that keeps it closed.
        QTest::newRow("other pattern") << "10/03/2020";
        // Fits the expected pattern, but February has no 30th, so checking the shape of the text
        // alone is not enough.
        QTest::newRow("no such day") << "2020-02-30";
    }
    void dateGateStaysClosedOnBadDates()
    {
        QFETCH(QString, date);
        QVERIFY(!Constant::isDateAccessible(date, QDateTime::currentDateTime()));
    }

    void verificationCodes()
    {
        // Random from the system's source, nothing of the student in it, never repeated.
        QSet<QString> codes;
        // Anchored at both ends, so the code must be exactly 16 characters that can stand in a URL
        // without escaping.
        const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]{16}$"));
        for (int i = 0; i < 500; ++i) {
            // The same arguments go in on every round, so a code derived from them alone would
            // repeat at once.
            const QString code = Constant::generateStudentVerificationCode(QStringLiteral("42"),
                                                                           QStringLiteral("Alexandrina Maria"));
            QVERIFY2(urlSafe.match(code).hasMatch(), qPrintable(code));
            QVERIFY(!code.contains(QStringLiteral("QWxleGFuZHJpbm")));
            codes.insert(code);
        }
        // A set drops duplicates, so a single repeat would leave 499 entries.
        QCOMPARE(codes.size(), 500);
    }

    void linksThatMayOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("launchable");
        QTest::newRow("https") << "https://meet.example.com/abc" << true;
        QTest::newRow("http") << "http://example.com/page" << true;
        // The scheme is compared without regard to case.
        QTest::newRow("upper-case scheme") << "HTTPS://example.com" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom handler") << "ms-settings:privacy" << false;
        // Mail and phone links pass only when they match an entry from the settings map; this
        // address is in none of the entries, so it is refused.
        QTest::newRow("mail from a reply") << "mailto:someone@example.com" << false;
        QTest::newRow("phone from a reply") << "tel:+15550000" << false;
        QTest::newRow("mail from settings") << "mailto:support@vantrel.example" << true;
        QTest::newRow("phone from settings") << "tel:+910000000000" << true;
        // The settings hold this address without a scheme, and the link is still accepted with
        // "mailto:" in front.
        QTest::newRow("support address from settings") << "mailto:help@vantrel.example" << true;
        // An allowed scheme is not enough: a web link needs a host as well.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }
    void linksThatMayOpen()
    {
        // Runs once per row, which does no harm because insert() replaces the value of a key
        // already there. The entries remain for later slots.
        Constant::links.insert(QStringLiteral("mail_link"), QStringLiteral("mailto:support@vantrel.example"));
        Constant::links.insert(QStringLiteral("phone_link"), QStringLiteral("tel:+910000000000"));
        Constant::links.insert(QStringLiteral("support_email"), QStringLiteral("help@vantrel.example"));
        QFETCH(QString, url);
        QTEST(Constant::isLaunchable(url), "launchable");
    }

    void launchOpensOnlyAllowedLinks()
    {
        QStringList launched;
        // Takes the place of the platform's launcher and records each URL that gets as far as a
        // method call.
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                     [&](const QString& method, const QVariant& arguments) {
                                         engine::MethodReply reply;
                                         reply.ok = method == QLatin1String("launch");
                                         reply.value = true;
                                         launched << arguments.toMap().value(QStringLiteral("url")).toString();
                                         return reply;
                                     });
        Constant::launchUrlData(QStringLiteral("https://example.com/a"));
        Constant::launchUrlData(QStringLiteral("file:///tmp/x"));
        Constant::launchUrlData(QStringLiteral("mailto:x@example.com"));
        // The file and mail links must be stopped before the handler is reached. Comparing the
        // whole list also catches a link that was launched twice.
        QCOMPARE(launched, QStringList{QStringLiteral("https://example.com/a")});
        // The handler refers to the local list, so it is removed before that list goes away.
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"), {});
    }
};

// Nothing here draws, so an application object without a GUI is enough and no display is needed.
QTEST_GUILESS_MAIN(ShellHelpersTest)
#include "tst_shell_helpers.moc"
