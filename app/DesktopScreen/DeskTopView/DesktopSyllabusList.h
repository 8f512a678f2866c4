#pragma once

#include <QWidget>

class LearnHeader;

// The Learn page's syllabus topic list ("TopicList"): a back button and the
// section's name over the section's topic cards.
class DesktopSyllabusList final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopSyllabusList(QWidget* parent = nullptr);
    ~DesktopSyllabusList() override;

private:
    void refresh();

    LearnHeader* m_header;
};
