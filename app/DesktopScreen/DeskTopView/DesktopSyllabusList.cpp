#include "DesktopScreen/DeskTopView/DesktopSyllabusList.h"

#include <QVBoxLayout>

#include "LectureProveder.h"
#include "StateRegistry.h"
#include "Widgets/LearnHeader.h"
#include "Widgets/TopicCardList.h"

DesktopSyllabusList::DesktopSyllabusList(QWidget* parent) : QWidget(parent), m_header(new LearnHeader(QString()))
{
    setObjectName(QStringLiteral("DesktopSyllabusList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    connect(m_header, &LearnHeader::backRequested, this,
            [] { state<LectureProveder>().changeScreen(QStringLiteral("NewLecture")); });
    column->addWidget(m_header);
    column->addWidget(new TopicCardList(true), 1);
    connect(&state<LectureProveder>(), &LectureProveder::changed, this, &DesktopSyllabusList::refresh);
    refresh();
}

DesktopSyllabusList::~DesktopSyllabusList() = default;

void DesktopSyllabusList::refresh()
{
    m_header->setTitle(state<LectureProveder>().selectedSectionName().value_or(QString()));
}
