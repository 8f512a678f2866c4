#pragma once

#include <QString>

#include <optional>

// What one calculator holds: the keys typed so far and the result line. A key
// press only appends, trims, clears or evaluates; the memory keys and the sign
// key have no function of their own and simply become part of the text.
class CalculatorLogic final
{
public:
    const QString& expression() const { return m_expression; }
    const QString& resultText() const { return m_resultText; }

    void buttonPressed(const QString& label);

    // The value of expression, or nothing when it cannot be evaluated: empty
    // text, a malformed number, a name (no variable has a value), an operator
    // without both operands. Division by zero is not a failure.
    static std::optional<double> evaluate(const QString& expression);
    // A run of signs before an operand as the one sign it amounts to.
    static QString foldSigns(const QString& expression);
    // A whole value below 1e21 as its digits and ".0"; any other finite value
    // in its shortest round-trip form, plain from 1e-6 to 1e21 and with an
    // exponent outside; "Infinity", "-Infinity" and "NaN".
    static QString numberText(double value);
    // The remainder of truncating division, raised by |b| when negative, with
    // a zero remainder always positive zero.
    static double remainder(double a, double b);

private:
    QString m_expression;
    QString m_resultText = QStringLiteral("0");
};
