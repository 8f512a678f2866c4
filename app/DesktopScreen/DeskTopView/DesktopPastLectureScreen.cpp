/*
 * Stacks a titled back header over the grouped past lectures, which take all the remaining height.
 * Going back only names "NewLecture" in the lecture state; DesktopLectureScreen hears the change
 * and replaces this widget.
 */
#include "DesktopScreen/DeskTopView/DesktopPastLectureScreen.h"

#include <QVBoxLayout>

#include "Provider/LectureProveder.h"
#include "Widgets/LearnHeader.h"
#include "Widgets/PastLectureGroups.h"

DesktopPastLectureScreen::DesktopPastLectureScreen(const LectureActions::States& lectures, Navigator* navigator,
                                                   QWidget* parent)
    : QWidget(parent), m_lectures(lectures.lectures)
{
    setObjectName(QStringLiteral("DesktopPastLectureScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new LearnHeader(QStringLiteral("Past lectures"));
    // DesktopLectureScreen removes this page with deleteLater, so the header still exists when its
    // own signal handler returns.
    connect(header, &LearnHeader::backRequested, this,
            [&lectures = m_lectures] { lectures.changeScreen(QStringLiteral("NewLecture")); });
    column->addWidget(header);
    column->addWidget(new PastLectureGroups(lectures, navigator), 1);
}

DesktopPastLectureScreen::~DesktopPastLectureScreen() = default;
