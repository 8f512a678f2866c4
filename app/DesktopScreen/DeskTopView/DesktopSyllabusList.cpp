/*
 * Puts a back header over the topic cards and keeps the header's title in step with the section
 * selected in the lecture state. Going back sets the screen name to "NewLecture", and
 * DesktopLectureScreen then swaps the page.
 */
#include "DesktopScreen/DeskTopView/DesktopSyllabusList.h"

#include <QVBoxLayout>

#include "Provider/LectureProveder.h"
#include "Widgets/LearnHeader.h"
#include "Widgets/TopicCardList.h"

DesktopSyllabusList::DesktopSyllabusList(const LectureActions::States& lectures, Navigator* navigator,
                                         QWidget* parent)
    : QWidget(parent), m_lectures(lectures.lectures), m_header(new LearnHeader(QString()))
{
    setObjectName(QStringLiteral("DesktopSyllabusList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    connect(m_header, &LearnHeader::backRequested, this,
            [&lectures = m_lectures] { lectures.changeScreen(QStringLiteral("NewLecture")); });
    column->addWidget(m_header);
    column->addWidget(new TopicCardList(lectures, navigator, true), 1);
    connect(&m_lectures, &LectureProveder::changed, this, &DesktopSyllabusList::refresh);
    refresh();
}

DesktopSyllabusList::~DesktopSyllabusList() = default;

void DesktopSyllabusList::refresh()
{
    // No selected section gives an empty title. DesktopLectureScreen changes the screen before it
    // loads the section, so the name can come after this page is built.
    m_header->setTitle(m_lectures.selectedSectionName().value_or(QString()));
}
