#pragma once

#include <QWidget>

// The mobile syllabus topic list of one section, pushed over the shell with
// the section's name as its title.
class LectureSyllabusTopicList final : public QWidget
{
    Q_OBJECT
public:
    explicit LectureSyllabusTopicList(const QString& sectionName, QWidget* parent = nullptr);
    ~LectureSyllabusTopicList() override;
};
