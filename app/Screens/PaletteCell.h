#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "Kit/Theme.h"
#include "Model/StartTestModel.h"

class QPainter;

// How one cell of the question palette, and of the status legends, is drawn:
// the five palette states and the plain outline of a question never shown.
namespace PaletteCell {

enum class Look {
    NotViewed,      // grey gradient square, slightly rounded, dark number
    NotAnswered,    // red gradient, bottom corners rounded
    Answered,       // green gradient, top corners rounded
    Marked,         // purple circle
    AnsweredMarked, // purple circle with a dark badge holding a white tick
    Unvisited,      // circle without fill, light purple outline, dark number
};

inline const QColor kPurple = Theme::kMarkedPurple;

// How a palette tile of a running test looks, by its answer row alone. The
// fill follows a narrower empty test (null, "" and "null") than the palette's
// counts, so a visited answer of "0" or "Null" counts as not answered but is
// drawn as answered; the tick badge follows the counting rule.
Look lookOf(const StartTestModel::AnswerListModel& row);
// null, the empty text or "null": the drawing's empty answer.
bool isBlankForDrawing(const nlohmann::ordered_json& answer);

// Draws the cell into box with number centred in bold at numberPixelSize.
void paint(QPainter& painter, const QRectF& box, Look look, const QString& number, int numberPixelSize);

} // namespace PaletteCell
