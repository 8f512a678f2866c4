#pragma once

#include <QString>

// Whatever works on the student's chosen exam starts only once one is
// chosen; until then the exam chooser opens in its place. The desktop page
// switch, the page stack, the mobile tabs and the drills ask here, so a tap
// made before the chooser came up (or after it was left behind) never leads
// to a page without an exam.
namespace ExamGate {

// An exam is chosen: its id is set and not 0.
bool examChosen();

// True with an exam chosen. Without one it opens the exam chooser (not
// closed by a click beside it; one already open stays the only one) and
// answers false: the caller starts nothing.
bool admit();

// The desktop shell's screen keys that show the chosen exam's material.
bool screenNeedsExam(const QString& screenKey);
// The pages of the page stack that do.
bool routeNeedsExam(const QString& route);

} // namespace ExamGate
