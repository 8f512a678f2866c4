/*
 * Stacks a back bar over the grouped past lectures and hands both the navigator; the page keeps no
 * state of its own, and the lecture states go straight to the groups widget.
 */
#include "MobilePastLectureScreen.h"

#include <QVBoxLayout>

#include "Kit/Theme.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/PastLectureGroups.h"

MobilePastLectureScreen::MobilePastLectureScreen(const LectureActions::States& lectures, Navigator* navigator,
                                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MobilePastLectureScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#MobilePastLectureScreen { background: %1; }").arg(Theme::css(Theme::kPageBackground)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new BackAppBar(QStringLiteral("Past Lecture"));
    bar->setFixedHeight(80);
    bar->popPageOnBack(navigator);
    column->addWidget(bar);
    // Created without a parent, like the bar; adding it to the column makes the page its owner.
    auto* groups = new PastLectureGroups(lectures, navigator);
    groups->setContentsMargins(13, 13, 13, 13);
    column->addWidget(groups, 1);
}

MobilePastLectureScreen::~MobilePastLectureScreen() = default;
