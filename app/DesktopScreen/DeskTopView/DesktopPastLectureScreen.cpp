#include "DesktopScreen/DeskTopView/DesktopPastLectureScreen.h"

#include <QVBoxLayout>

#include "LectureProveder.h"
#include "StateRegistry.h"
#include "Widgets/LearnHeader.h"
#include "Widgets/PastLectureGroups.h"

DesktopPastLectureScreen::DesktopPastLectureScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesktopPastLectureScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new LearnHeader(QStringLiteral("Past lectures"));
    connect(header, &LearnHeader::backRequested, this,
            [] { state<LectureProveder>().changeScreen(QStringLiteral("NewLecture")); });
    column->addWidget(header);
    column->addWidget(new PastLectureGroups, 1);
}

DesktopPastLectureScreen::~DesktopPastLectureScreen() = default;
