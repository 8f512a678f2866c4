/*
 * Turns loosely typed analysis values into the texts, remarks and colours of the analysis tables
 * and question dialogs. Values may be missing, null, numbers or numeric strings; number reads them
 * all, and the cell functions differ mainly in how they show zero. Remarks and borders are first
 * chosen as enum values and then mapped to colours, so the rules stay apart from the palette.
 */
#include "AnalysisCells.h"

#include <cmath>

#include "Api/JsonView.h"
#include "Constant.h"
#include "Kit/Theme.h"
#include "Widgets/ReviewColors.h"

namespace AnalysisCells {

using json = nlohmann::ordered_json;

std::optional<double> number(const Value& value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->get<double>();
    if (value->is_string()) {
        bool ok = false;
        const double read = QString::fromStdString(value->get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(read))
            return read;
    }
    return std::nullopt;
}

namespace {

bool isEmptyText(const Value& value)
{
    return value && value->is_string() && value->get<std::string>().empty();
}

bool isNumberZero(const Value& value)
{
    return value && value->is_number() && value->get<double>() == 0;
}

// Drops fractions instead of rounding: 59.9 seconds are shown as 59.
QString clock(double seconds)
{
    return Constant::convertSecondsToTime(static_cast<int>(std::trunc(seconds)));
}

} // namespace

QString timeCell(const Value& value)
{
    // Only a numeric zero is caught here. The string "0" passes on to clock, whereas scoreTime
    // shows "0" for both.
    if (!value || value->is_null() || isEmptyText(value) || isNumberZero(value))
        return QStringLiteral("0");
    const auto seconds = number(value);
    return seconds ? clock(*seconds) : QStringLiteral("0");
}

// A real zero reads "0.0" and a missing value "0"; oneDecimalOrZero gives "0" for both.
QString figure(const Value& value)
{
    const auto read = number(value);
    return read ? QString::number(*read, 'f', 1) : QStringLiteral("0");
}

QString figureCell(const Value& attempt, const Value& accuracy)
{
    // An attempt of 45 with no accuracy gives "45.0%  |  0%".
    return figure(attempt) + QStringLiteral("%  |  ") + figure(accuracy) + QStringLiteral("%");
}

QString oneDecimalOrZero(const Value& value)
{
    const auto read = number(value);
    if (!read || *read == 0)
        return QStringLiteral("0");
    return QString::number(*read, 'f', 1);
}

QString scoreTime(const Value& value)
{
    const auto read = number(value);
    if (!read || *read == 0)
        return QStringLiteral("0");
    return clock(*read);
}

bool answeredInTable(const std::optional<QString>& answer)
{
    return answer && !answer->isEmpty();
}

// Stricter than answeredInTable: the text "null" counts as an answer there but not here.
bool answeredInDialog(const std::optional<QString>& answer)
{
    return answeredInTable(answer) && *answer != QLatin1String("null");
}

Remark remark(const std::optional<QString>& answer, const std::optional<int>& right)
{
    if (!answeredInTable(answer))
        return Remark::NotAnswered;
    // An answered question whose right is missing counts as wrong, since an empty optional does
    // not equal 1.
    return right == 1 ? Remark::Right : Remark::Wrong;
}

QColor remarkColor(Remark remark)
{
    switch (remark) {
    case Remark::Right:
        return Theme::kRemarkRight;
    case Remark::Wrong:
        return Theme::kRemarkWrong;
    case Remark::NotAnswered:
        break;
    }
    return Theme::kGrey;
}

// The order of the checks matters. Index counts from 0 and the texts from 1, so index 1 is
// compared with "2". With revealed "3", answer "2" and right 0, index 2 is Revealed, index 1
// ChosenWrong and index 0 Neutral. Revealed wins even if that option was chosen, and without an
// answer every other option is NotAnswered.
Border optionBorder(int index, const std::optional<QString>& revealed, const std::optional<QString>& answer,
                    const std::optional<int>& right)
{
    const QString position = QString::number(index + 1);
    if (revealed && revealed->trimmed() == position)
        return Border::Revealed;
    if (!answeredInDialog(answer))
        return Border::NotAnswered;
    if (*answer == position)
        return right == 1 ? Border::ChosenRight : Border::ChosenWrong;
    return Border::Neutral;
}

QColor borderColor(Border border)
{
    switch (border) {
    // The option colours of every question dialog and of the review.
    case Border::Revealed:
    case Border::ChosenRight:
        return ReviewColors::kGreen;
    case Border::ChosenWrong:
        return ReviewColors::kRed;
    case Border::NotAnswered:
        return Theme::kGreyRule;
    case Border::Neutral:
        break;
    }
    return ReviewColors::kBlueGrey;
}

// Missing, blank or unparsable text and JSON that is not an array all give an empty list.
QStringList options(const std::optional<QString>& text)
{
    QStringList out;
    if (!text || text->trimmed().isEmpty())
        return out;
    const std::optional<Api::JsonView> list = Api::JsonView::parse(text->toUtf8());
    if (!list || !list->is_array())
        return out;
    // A non-string entry becomes an empty text instead of being skipped, which keeps positions
    // right for optionBorder: ["A", 5, "C"] leaves "C" at index 2.
    for (const Api::JsonView option : *list)
        out << (option.is_string() ? option.get<QString>() : QString());
    return out;
}

} // namespace AnalysisCells
