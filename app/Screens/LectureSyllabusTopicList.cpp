/*
 * Stacks a titled back bar on the list of topic cards. The constructor requests no topics itself;
 * the Learn page asks the lecture provider for the section's topics before it pushes the route.
 */
#include "LectureSyllabusTopicList.h"

#include <QVBoxLayout>

#include "Kit/Theme.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/TopicCardList.h"

LectureSyllabusTopicList::LectureSyllabusTopicList(const LectureActions::States& lectures, Navigator* navigator,
                                                   const QString& sectionName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LectureSyllabusTopicList"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#LectureSyllabusTopicList { background: %1; }").arg(Theme::css(Theme::kPageBackground)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new BackAppBar(sectionName);
    bar->setFixedHeight(80);
    bar->popPageOnBack(navigator);
    column->addWidget(bar);
    // The stretch of 1 gives the list the height left under the fixed bar.
    column->addWidget(new TopicCardList(lectures, navigator, false), 1);
}

LectureSyllabusTopicList::~LectureSyllabusTopicList() = default;
