#include "Screens/CoursesScreen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "CoursesDetailsProveder.h"
#include "Screens/BackAppBar.h"
#include "StateRegistry.h"
#include "Theme.h"
#include "Widgets/CourseInfoCard.h"

CoursesScreen::CoursesScreen(QWidget* parent)
    : QWidget(parent), m_bar(new BackAppBar(QString(), this)),
      m_card(new CourseInfoCard(CourseInfoCard::Form::Mobile))
{
    setObjectName(QStringLiteral("CoursesScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFA));
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_bar);
    m_bar->popPageOnBack();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    page->addWidget(scroll, 1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 24);
    column->addStretch(1);
    column->addWidget(m_card);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(&state<CoursesDetailsProveder>(), &CoursesDetailsProveder::changed, this,
            [this] { m_card->showMode(Constant::courseListMode); });
}

CoursesScreen::~CoursesScreen() = default;
