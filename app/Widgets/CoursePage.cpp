#include "CoursePage.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/CourseInfoCard.h"

namespace CoursePage {

QVBoxLayout* scaffold(QWidget* page, BackAppBar* bar, Navigator* navigator, const QMargins& margins)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (bar) {
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Theme::kSurfacePale);
        page->setPalette(palette);
        layout->addWidget(bar);
        bar->popPageOnBack(navigator);
    }
    QScrollArea* scroll = ScrollPage::make(page, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    layout->addWidget(scroll, 1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    scroll->setWidget(content);
    return column;
}

void addCourseCard(CoursesDetailsProveder& courses, QVBoxLayout* column, CourseInfoCard* card,
                   Qt::Alignment alignment)
{
    column->addStretch(1);
    column->addWidget(card, 0, alignment);
    column->addStretch(1);
    QObject::connect(&courses, &CoursesDetailsProveder::changed, card,
                     [card] { card->showMode(Constant::courseListMode); });
}

} // namespace CoursePage
