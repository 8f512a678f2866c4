#include "DesktopScreen/DeskTopView/CoursesListScreen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "CoursesDetailsProveder.h"
#include "StateRegistry.h"
#include "Theme.h"
#include "Widgets/CourseInfoCard.h"

CoursesListScreen::CoursesListScreen(QWidget* parent)
    : QWidget(parent), m_card(new CourseInfoCard(CourseInfoCard::Form::Desktop))
{
    setObjectName(QStringLiteral("CoursesListScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    outer->addWidget(scroll);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    column->addWidget(m_card, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(&state<CoursesDetailsProveder>(), &CoursesDetailsProveder::changed, this,
            [this] { m_card->showMode(Constant::courseListMode); });
}

CoursesListScreen::~CoursesListScreen() = default;
