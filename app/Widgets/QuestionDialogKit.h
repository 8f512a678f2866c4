#pragma once

#include <QColor>
#include <QString>

#include "Kit/Theme.h"

class HtmlView;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class ReviewOverlay;

// The parts every question dialog is built from (the analysis question, the
// My Prep question), so they look alike and like the solutions review: a
// white panel with a title and a round cross, a scrolling body with the
// passage, the question and the framed options, solution buttons outlined
// like the review's, and the text solution in the review's panel from the
// right edge.
namespace QuestionDialogKit {

// The corner radius of the dialog's white panel.
inline constexpr int kRadius = 14;
// The backdrop over the window behind the dialog.
inline constexpr QColor kScrim = Theme::kScrim;

// The panel's margins around the header and the body.
void setPanelMargins(QVBoxLayout* layout);

// The title at the left and a round cross at the right, named closeName.
QHBoxLayout* header(const QString& title, const QString& titleName, const QString& closeName, QWidget* parent,
                    QWidget** close);

// A scroll area without frame or sideways scrolling whose white body is laid
// out by the returned column.
QScrollArea* scrollingBody(QWidget* parent, QVBoxLayout** column);

// Server HTML at the given size, on the panel's white.
HtmlView* richText(const QString& html, int pixelSize, QWidget* parent);
inline constexpr int kPassageSize = 15;
inline constexpr int kQuestionSize = 16;
inline constexpr int kOptionSize = 15;

// The line under a passage.
QFrame* divider(QWidget* parent);

// An option: a frame in frameColour around a check circle in iconColour and
// the option's HTML (named optionText). The frame is named name.
QFrame* option(const QString& html, const QColor& frameColour, const QColor& iconColour, const QString& name,
               QWidget* parent);

// "View Answer", "Text Solution": outlined in the review's orange.
QPushButton* solutionButton(const QString& text, const QString& name, QWidget* parent);

// The text solution ("Explanation" and the HTML) in a panel of the given
// width over host's right edge; it closes by its back arrow, a click beside
// it or Esc.
ReviewOverlay* openExplanation(QWidget* host, const QString& explanation, int width);

} // namespace QuestionDialogKit
