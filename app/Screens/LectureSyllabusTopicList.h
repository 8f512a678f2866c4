#pragma once

#include <QWidget>

#include "Widgets/LectureActions.h"

// The mobile syllabus topic list of one section, pushed over the shell with
// the section's name as its title.
class LectureSyllabusTopicList final : public QWidget
{
    Q_OBJECT
public:
    LectureSyllabusTopicList(const LectureActions::States& lectures, Navigator* navigator,
                             const QString& sectionName, QWidget* parent = nullptr);
    ~LectureSyllabusTopicList() override;
};
