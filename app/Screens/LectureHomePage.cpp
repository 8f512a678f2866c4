/*
 * Assembles the scrolling Learn page and turns its taps into a load request plus a pushed route.
 * The page keeps no lecture data of its own: a tap asks the provider concerned to load, and the
 * page pushed shows the outcome. The providers are held by reference and have to outlive the page,
 * while the navigator may be null.
 */
#include "LectureHomePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"
#include "Provider/ResourcesController.h"
#include "Provider/StudyMateralsProveder.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/SectionGrid.h"
#include "Widgets/TapLine.h"
#include "Widgets/UpcomingLectures.h"

namespace {

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFont::title(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    return label;
}

// Without a navigator nothing is pushed, but a load requested in the same tap still runs.
void push(Navigator* navigator, const Routes::Page<>& route)
{
    if (navigator)
        navigator->push(route);
}

// The overload for routes that carry arguments; the route's type fixes the argument type, so a
// mismatched struct does not compile.
template <class Arguments>
void push(Navigator* navigator, const Routes::Page<Arguments>& route, const Arguments& arguments)
{
    if (navigator)
        navigator->push(route, arguments);
}

// The button is made without a parent and gets one when the layout holding it is installed on a
// widget. Until then the caller owns it.
QPushButton* tile(const QString& label, const QColor& color)
{
    auto* button = new QPushButton(label);
    button->setObjectName(QStringLiteral("ActionButton"));
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::body(QFont::DemiBold));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: %2px; padding: 14px 10px; }")
                              .arg(color.name())
                              .arg(Theme::kRadiusCard));
    return button;
}

} // namespace

LectureHomePage::LectureHomePage(const LectureActions::States& lectures, StudyMateralsProveder& materials,
                                 ResourcesController& resources, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_lectures(lectures.lectures), m_materials(materials), m_resources(resources),
      m_navigator(navigator)
{
    setObjectName(QStringLiteral("LectureHomePage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LectureHomePage { background: %1; }").arg(Theme::css(Theme::kPrimaryTint)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 20, 0, 0); // the 20-pixel app bar
    auto* scroll = ScrollPage::make(nullptr, QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(heading(QStringLiteral("Upcoming lectures")));
    column->addSpacing(10);
    column->addWidget(new UpcomingLectures(lectures, navigator, false));
    column->addSpacing(30);
    auto* previous = new TapLine(
        QStringLiteral("<span style='color:%1;'>Previous Lecture &#8250;</span>").arg(Theme::css(Theme::kAccent)));
    previous->setObjectName(QStringLiteral("previousLecture"));
    previous->setFont(AppFont::body(QFont::DemiBold));
    // The capture refers to the provider itself, not to the member or to the constructor's
    // parameter, which may be gone by the time of a tap. Passing this as the context ends the
    // connection with the page.
    connect(previous, &TapLine::clicked, this, [&lectures = m_lectures, navigator] {
        lectures.loadPastLecturesData(Constant::examId);
        push(navigator, Routes::MobilePastLectureScreen);
    });
    column->addWidget(previous, 0, Qt::AlignRight);
    column->addSpacing(40);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    auto* notes = tile(QStringLiteral("Notes"), Theme::kAccent);
    auto* downloads = tile(QStringLiteral("Downloads"), Theme::kSplash);
    connect(notes, &QPushButton::clicked, this, [&materials = m_materials, navigator] {
        materials.loadStudyMaterals();
        push(navigator, Routes::StudyMateralsPage);
    });
    // The page is pushed first here and the load requested afterwards, the reverse of the other
    // taps. Both happen within the one tap.
    connect(downloads, &QPushButton::clicked, this, [&resources = m_resources, navigator] {
        push(navigator, Routes::ResourcesPage);
        resources.loadResources();
    });
    // Equal stretch factors share the row's width between the two tiles, whatever the length of
    // their labels.
    tiles->addWidget(notes, 1);
    tiles->addWidget(downloads, 1);
    column->addLayout(tiles);
    column->addSpacing(40);
    column->addWidget(heading(QStringLiteral("Syllabus")));
    column->addSpacing(10);
    auto* grid = new SectionGrid(m_lectures, false);
    connect(grid, &SectionGrid::sectionChosen, this,
            [&lectures = m_lectures, navigator](const ExamSectionsList& section) {
                // The provider receives the section's name as it stands, possibly missing, whereas
                // the title needs a string. A section without a name therefore opens with an empty
                // title.
                lectures.loadSectionsTopicList(section.id, section.sectionName);
                push(navigator, Routes::LectureSyllabusTopicList,
                     Routes::TitleArguments{section.sectionName.value_or(QString())});
            });
    column->addWidget(grid);
    // The stretch takes up spare height, so on a tall screen the content stays at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

LectureHomePage::~LectureHomePage() = default;
