/*
 * Checks the calculator at two levels: the CalculatorLogic object alone, fed with key labels, and
 * the Calculator and Calculator2 widgets inside a shown window. The table-driven slots take their
 * rows from the function of the same name ending in _data, and keys() builds a fresh logic object
 * per row, so no row leans on another. The number formatting and the remainder are also called
 * directly, with doubles that would be awkward to reach by keys. The widget tests wait until the
 * window is exposed before they send input, and the window owns the calculators put in it.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "Calculate.h"
#include "Calculator/Calculator2.h"
#include "Calculator/CalculatorLogic.h"
#include "TestSupport.h"

#include <cmath>
#include <limits>

class CalculatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void numberText_data();
    void numberText();
    void remainderSign_data();
    void remainderSign();
    void widgetKeysAndScreenshots();
    void longExpressionKeepsGrowing();
};

// Keys are separated by blanks; every key is one label of the keypad.
void CalculatorTest::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");

    // Evaluating nothing is an error, although the untouched screen shows "0".
    QTest::newRow("fresh equals") << "="
                                  << ""
                                  << "Error";
    QTest::newRow("1+2=") << "1 + 2 ="
                          << "1+2"
                          << "3.0";
    // A second "=" evaluates the same expression again; the result does not replace what was
    // typed.
    QTest::newRow("= again") << "1 + 2 = ="
                             << "1+2"
                             << "3.0";
    // After "=" the next keys extend the old expression: 1+2*2 is 1+4, so 5.0. Carrying the 3 over
    // would give 6.0.
    QTest::newRow("chained *2= is not carried") << "1 + 2 = * 2 ="
                                                << "1+2*2"
                                                << "5.0";
    QTest::newRow("1/3=") << "1 / 3 ="
                          << "1/3"
                          << "0.3333333333333333";
    QTest::newRow("10%3=") << "1 0 % 3 ="
                           << "10%3"
                           << "1.0";
    // The sign belongs to the 7 and the remainder is not negative: -7 is 3 * -3 + 2, hence 2.
    // std::fmod would give -1.
    QTest::newRow("-7%3=") << "- 7 % 3 ="
                           << "-7%3"
                           << "2.0";
    QTest::newRow("7%-3=") << "7 % - 3 ="
                           << "7%-3"
                           << "1.0";
    // std::fmod(-6, 3) is negative zero, which would print as "-0.0"; the remainder has to drop
    // that sign.
    QTest::newRow("-6%3= positive zero") << "- 6 % 3 ="
                                         << "-6%3"
                                         << "0.0";
    // "%" binds like "*" and "/": before "+", left to right beside "*".
    QTest::newRow("2+7%4=") << "2 + 7 % 4 ="
                            << "2+7%4"
                            << "5.0";
    // Left to right this is 14 % 4 = 2; taking "%" first would give 2 * 3 = 6.
    QTest::newRow("2*7%4=") << "2 * 7 % 4 ="
                            << "2*7%4"
                            << "2.0";
    // A zero divisor gives NaN for "%", while "/" gives a signed infinity unless the dividend is
    // zero too.
    QTest::newRow("5%0=") << "5 % 0 ="
                          << "5%0"
                          << "NaN";
    QTest::newRow("5/0=") << "5 / 0 ="
                          << "5/0"
                          << "Infinity";
    QTest::newRow("-5/0=") << "- 5 / 0 ="
                           << "-5/0"
                           << "-Infinity";
    QTest::newRow("0/0=") << "0 / 0 ="
                          << "0/0"
                          << "NaN";
    // The memory key is added to the expression as plain text, which then cannot be evaluated.
    QTest::newRow("MC=") << "MC ="
                         << "MC"
                         << "Error";
    // Backspace removes one character, not the whole key label, and leaves the old result text
    // standing.
    QTest::newRow("backspace after error") << "MC = ⌫"
                                           << "M"
                                           << "Error";
    // (8/4)/2 is 1; grouping from the right would give 8/(4/2) = 4.
    QTest::newRow("8/4/2=") << "8 / 4 / 2 ="
                            << "8/4/2"
                            << "1.0";
    QTest::newRow("5*-2") << "5 * - 2 ="
                          << "5*-2"
                          << "-10.0";
    QTest::newRow("5--2") << "5 - - 2 ="
                          << "5--2"
                          << "7.0";
    QTest::newRow("--5") << "- - 5 ="
                         << "--5"
                         << "5.0";
    QTest::newRow("5*--2") << "5 * - - 2 ="
                           << "5*--2"
                           << "10.0";
    QTest::newRow("-+5") << "- + 5 ="
                         << "-+5"
                         << "-5.0";
    // The first minus subtracts and the other two are signs that cancel out: 5 - 2 = 3.
    QTest::newRow("5---2") << "5 - - - 2 ="
                           << "5---2"
                           << "3.0";
    QTest::newRow("signs alone") << "- - ="
                                 << "--"
                                 << "Error";
    QTest::newRow("sign after dangling operator") << "5 + - ="
                                                  << "5+-"
                                                  << "Error";
    QTest::newRow("5.5.5") << "5 . 5 . 5 ="
                           << "5.5.5"
                           << "Error";
    // The sign key does not negate the number; its label is appended like any other text.
    QTest::newRow("5 and sign key") << "5 ± ="
                                    << "5±"
                                    << "Error";
    QTest::newRow("M+ is text") << "2 M+ 1 ="
                                << "2M+1"
                                << "Error";
    QTest::newRow("dangling operator") << "5 + ="
                                       << "5+"
                                       << "Error";
    QTest::newRow("leading operator") << "* 3 ="
                                      << "*3"
                                      << "Error";
    QTest::newRow("backspace on empty") << "⌫"
                                        << ""
                                        << "0";
    // C resets both the expression and the result, whereas backspace keeps "Error".
    QTest::newRow("C after error") << "MC = C"
                                   << ""
                                   << "0";
    // A negated zero keeps its sign, unlike a zero that comes out of "%".
    QTest::newRow("-0") << "- 0 ="
                        << "-0"
                        << "-0.0";
    QTest::newRow("tiny") << "1 / 1 0 0 0 0 0 0 0 ="
                          << "1/10000000"
                          << "1e-7";
    QTest::newRow("precedence") << "2 + 3 * 4 - 6 / 2 ="
                                << "2+3*4-6/2"
                                << "11.0";
    // A number may begin with the point, so ".25" is read as 0.25.
    QTest::newRow("point fraction") << "1 . 5 + . 2 5 ="
                                    << "1.5+.25"
                                    << "1.75";
}

void CalculatorTest::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, expression);
    QFETCH(QString, result);

    CalculatorLogic logic;
    // Splitting at blanks keeps labels of several characters, such as "M+", as one key press.
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        logic.buttonPressed(key);
    QCOMPARE(logic.expression(), expression);
    QCOMPARE(logic.resultText(), result);
}

void CalculatorTest::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 7.0 << "7.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("third") << 1.0 / 3.0 << "0.3333333333333333";
    // The text has as many digits as are needed to read back the same double, here 17.
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.30000000000000004";
    // This row and the next fix the lower limit: 0.000001 is still written out, a tenth of it
    // takes an exponent.
    QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
    QTest::newRow("1e-7 exponent") << 1e-7 << "1e-7";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("1e20 whole") << 1e20 << "100000000000000000000.0";
    // The exact value is 1152921504606846976; the shortest digits that identify the double are
    // padded with zeros instead.
    QTest::newRow("2^60 whole, shortest digits") << std::ldexp(1.0, 60) << "1152921504606847000.0";
    // The upper limit lies here: 1e20 is written out in full, 1e21 takes an exponent with a plus
    // sign.
    QTest::newRow("1e21 exponent") << 1e21 << "1e+21";
    QTest::newRow("1.5e21") << 1.5e21 << "1.5e+21";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
    QTest::newRow("big fraction") << 123456.789 << "123456.789";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
}

void CalculatorTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(CalculatorLogic::numberText(value), text);
}

void CalculatorTest::remainderSign_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");

    QTest::newRow("-7%3") << -7.0 << 3.0 << 2.0;
    QTest::newRow("7%-3") << 7.0 << -3.0 << 1.0;
    // With both signs negative the result is still positive: -7 is -3 * 3 + 2.
    QTest::newRow("-7%-3") << -7.0 << -3.0 << 2.0;
    QTest::newRow("-6%3") << -6.0 << 3.0 << 0.0;
    QTest::newRow("5.5%2") << 5.5 << 2.0 << 1.5;
}

void CalculatorTest::remainderSign()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    const double r = CalculatorLogic::remainder(a, b);
    QCOMPARE(r, expected);
    // QCOMPARE takes 0.0 and -0.0 as equal, so the sign bit needs its own check; the -6%3 row
    // depends on it.
    QVERIFY(!std::signbit(r));
}

void CalculatorTest::widgetKeysAndScreenshots()
{
    QWidget window;
    window.resize(450, 720);
    // The window is the parent and deletes the calculator when it goes out of scope. Made before
    // show(), the calculator is shown along with it.
    auto* desktop = new Calculator(&window);
    desktop->setGeometry(0, 0, 300, 450);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const char* label : {"1", "2", "*", "3", "="})
        QTest::mouseClick(desktop->key(QString::fromUtf8(label)), Qt::LeftButton);
    QCOMPARE(desktop->expression(), QStringLiteral("12*3"));
    QCOMPARE(desktop->resultText(), QStringLiteral("36.0"));
    QCOMPARE(desktop->height(), int(720 / 1.6));
    QVERIFY(!TestSupport::saveScreenshot(desktop, QStringLiteral("calculator_desktop")).isEmpty());

    // Typed keys act as the keys: digits, operators, Backspace, Delete, Enter.
    QTest::keyClick(desktop, Qt::Key_Delete);
    QCOMPARE(desktop->expression(), QString());
    QTest::keyClicks(desktop, QStringLiteral("7+58"));
    // Takes the 8 off again, leaving 7+5 for Enter to evaluate.
    QTest::keyClick(desktop, Qt::Key_Backspace);
    QTest::keyClick(desktop, Qt::Key_Return);
    QCOMPARE(desktop->expression(), QStringLiteral("7+5"));
    QCOMPARE(desktop->resultText(), QStringLiteral("12.0"));

    // A second calculator, as the next opening of the panel makes, starts fresh.
    auto* compact = new Calculator2(&window);
    compact->setGeometry(300, 0, 150, 400);
    // A child added to a window already on screen stays hidden until it is shown itself.
    compact->show();
    QCOMPARE(compact->expression(), QString());
    QCOMPARE(compact->resultText(), QStringLiteral("0"));
    QCOMPARE(compact->height(), int(720 / 1.8));
    // Backspace on the empty expression changes nothing, so "=" then meets an empty expression and
    // gives the error.
    QTest::mouseClick(compact->key(QStringLiteral("⌫")), Qt::LeftButton);
    QTest::mouseClick(compact->key(QStringLiteral("=")), Qt::LeftButton);
    QCOMPARE(compact->resultText(), QStringLiteral("Error"));
    QVERIFY(!TestSupport::saveScreenshot(compact, QStringLiteral("calculator_compact")).isEmpty());
}

void CalculatorTest::longExpressionKeepsGrowing()
{
    QWidget window;
    window.resize(450, 720);
    auto* calculator = new Calculator(&window);
    calculator->setGeometry(0, 0, 300, 450);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 40; ++i)
        calculator->buttonPressed(QStringLiteral("9"));
    QCOMPARE(calculator->expression().size(), 40);
    // The label shortens only what is drawn: the expression keeps its 40 digits, while the line
    // shows the first ones and ends in an ellipsis.
    auto* line = calculator->findChild<QLabel*>(QStringLiteral("expression"));
    QVERIFY(line->text().endsWith(QChar(0x2026)));
    QVERIFY(line->text().startsWith(QStringLiteral("999")));
}

// Supplies main() with a QApplication. The moc include below is needed because the Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(CalculatorTest)
#include "tst_calculator.moc"
