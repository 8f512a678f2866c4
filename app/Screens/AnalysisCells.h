#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>

// The texts and colours of the analysis tables and the question dialog, as
// pure functions of a record's values.
namespace AnalysisCells {

using Value = std::optional<nlohmann::ordered_json>;

// A number, or numeric text, as a real number; none for anything else.
std::optional<double> number(const Value& value);

// Time cell of the question table: "0" for a value that is absent, empty
// text, null or the number 0; else the value cut to whole seconds as 01:15 or
// 01:02:05 (so the text "0" reads 00:00).
QString timeCell(const Value& value);
// One figure with one decimal (45 gives 45.0); "0" for empty text and for a
// value that is no number.
QString figure(const Value& value);
// "<attempt>%  |  <accuracy>%".
QString figureCell(const Value& attempt, const Value& accuracy);

// Score table and cards: "0" when missing, empty or 0, else one decimal.
QString oneDecimalOrZero(const Value& value);
// Score table time: "0" when missing, empty or 0, else 01:15 / 01:02:05.
QString scoreTime(const Value& value);

// Whether the table counts a question as answered: an answer that is present
// and not empty ("null" included).
bool answeredInTable(const std::optional<QString>& answer);
// The dialog also counts the text "null" as not answered.
bool answeredInDialog(const std::optional<QString>& answer);

enum class Remark {
    NotAnswered, // grey
    Wrong,       // red
    Right,       // green
};
Remark remark(const std::optional<QString>& answer, const std::optional<int>& right);
QColor remarkColor(Remark remark);

enum class Border {
    Revealed,    // green: the right option, shown on request
    NotAnswered, // light grey
    ChosenRight, // green
    ChosenWrong, // red
    Neutral,     // a light neutral colour
};
// The border of option index (from 0) in the question dialog.
Border optionBorder(int index, const std::optional<QString>& revealed, const std::optional<QString>& answer,
                    const std::optional<int>& right);
QColor borderColor(Border border);

// The options of "question__options": a JSON list of HTML fragments; empty
// for absent or empty text and for text that is not such a list.
QStringList options(const std::optional<QString>& text);

} // namespace AnalysisCells
