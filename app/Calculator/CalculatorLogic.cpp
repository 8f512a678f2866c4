#include "CalculatorLogic.h"

#include <QLibrary>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <muParserDLL.h>
#include <string>

void CalculatorLogic::buttonPressed(const QString& label)
{
    if (label == QLatin1String("C")) {
        m_expression.clear();
        m_resultText = QStringLiteral("0");
    } else if (label == QStringLiteral("⌫")) {
        m_expression.chop(1);
    } else if (label == QLatin1String("=")) {
        const std::optional<double> value = evaluate(m_expression);
        m_resultText = value ? numberText(*value) : QStringLiteral("Error");
    } else {
        m_expression += label;
    }
}

double CalculatorLogic::remainder(double a, double b)
{
    double r = std::fmod(a, b);
    if (r < 0)
        r += std::fabs(b);
    if (r == 0)
        r = 0.0; // -0.0 compares equal to 0: this writes positive zero
    return r;
}

namespace {

double remainderOperator(double a, double b)
{
    return CalculatorLogic::remainder(a, b);
}

// The expression library's C interface, loaded the first time something is
// evaluated rather than with the app: most runs never open the calculator,
// and loading it at start-up costs memory before the first frame.
// The library's precedence of "*" and "/" (its C interface names none; its
// C++ header, which does, would bring the iostream set-up into the app).
constexpr int kMulDivPrecedence = 6;

struct ParserLibrary
{
    decltype(&mupCreate) create = nullptr;
    decltype(&mupClearConst) clearConst = nullptr;
    decltype(&mupClearFun) clearFun = nullptr;
    decltype(&mupDefineOprt) defineOprt = nullptr;
    decltype(&mupSetExpr) setExpr = nullptr;
    decltype(&mupEvalMulti) evalMulti = nullptr;
    decltype(&mupError) error = nullptr;
    decltype(&mupErrorReset) errorReset = nullptr;
    muParserHandle_t parser = nullptr;
};

template <class Function> bool resolve(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// One parser, set up once: the four built-in operators and the unary signs of
// the library, "%" at the level of "*" and "/", and no constants or functions,
// so every name fails as an unknown variable. Null when the library cannot be
// loaded.
const ParserLibrary* parserLibrary()
{
    static const ParserLibrary* instance = []() -> const ParserLibrary* {
        static QLibrary library(QStringLiteral("muparser"), 2);
        static ParserLibrary l;
        if (!library.load() || !resolve(library, l.create, "mupCreate") ||
            !resolve(library, l.clearConst, "mupClearConst") || !resolve(library, l.clearFun, "mupClearFun") ||
            !resolve(library, l.defineOprt, "mupDefineOprt") || !resolve(library, l.setExpr, "mupSetExpr") ||
            !resolve(library, l.evalMulti, "mupEvalMulti") || !resolve(library, l.error, "mupError") ||
            !resolve(library, l.errorReset, "mupErrorReset"))
            return nullptr;
        l.parser = l.create(muBASETYPE_FLOAT);
        if (!l.parser)
            return nullptr;
        l.clearConst(l.parser);
        l.clearFun(l.parser);
        l.defineOprt(l.parser, "%", remainderOperator, kMulDivPrecedence, muOPRT_ASCT_LEFT, true);
        if (l.error(l.parser))
            return nullptr;
        return &l;
    }();
    return instance;
}

bool isOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/') ||
           c == QLatin1Char('%');
}

} // namespace

QString CalculatorLogic::foldSigns(const QString& expression)
{
    QString folded;
    folded.reserve(expression.size());
    for (qsizetype i = 0; i < expression.size();) {
        const QChar c = expression.at(i);
        if (c != QLatin1Char('+') && c != QLatin1Char('-')) {
            folded += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < expression.size() &&
               (expression.at(end) == QLatin1Char('+') || expression.at(end) == QLatin1Char('-')))
            ++end;
        qsizetype first = i;
        // After an operand the first one is the operator; the rest are signs.
        if (!folded.isEmpty() && !isOperator(folded.back())) {
            folded += expression.at(i);
            first = i + 1;
        }
        int minus = 0;
        for (qsizetype k = first; k < end; ++k)
            minus += expression.at(k) == QLatin1Char('-') ? 1 : 0;
        if (minus % 2 == 1)
            folded += QLatin1Char('-');
        i = end;
    }
    return folded;
}

std::optional<double> CalculatorLogic::evaluate(const QString& expression)
{
    // Signs in a row read as one ("--5" is 5, "5*--2" is 10): the parser
    // takes only one sign before an operand.
    const QString folded = foldSigns(expression);
    if (folded.trimmed().isEmpty())
        return std::nullopt;
    // Only what the keys type reaches here; anything else is a name or a stray
    // character, and the parser refuses both.
    const ParserLibrary* library = parserLibrary();
    if (!library)
        return std::nullopt;
    // The C interface reports a refused expression through its error flag.
    try {
        library->errorReset(library->parser);
        library->setExpr(library->parser, folded.toStdString().c_str());
        int results = 0;
        const double* values =
            library->error(library->parser) ? nullptr : library->evalMulti(library->parser, &results);
        if (library->error(library->parser) || !values || results != 1)
            return std::nullopt;
        return values[0];
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString CalculatorLogic::numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    QString sign = negative ? QStringLiteral("-") : QString();
    if (magnitude == 0)
        return sign + QStringLiteral("0.0");

    // Shortest digits that read back to the same double, as d.ddde[+-]x.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string scientific(buffer, written.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int k = int(digits.size());
    const int n = std::stoi(scientific.substr(e + 1)) + 1; // value = 0.digits * 10^n

    std::string text;
    if (k <= n && n <= 21) {
        text = digits + std::string(std::size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        text = digits.substr(0, std::size_t(n)) + "." + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        text = "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        const int exponent = n - 1;
        text = digits.substr(0, 1);
        if (k > 1)
            text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
    }
    return sign + QString::fromStdString(text);
}
