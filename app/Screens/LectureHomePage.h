#pragma once

#include <QWidget>

// The mobile Learn tab: upcoming lectures with JOIN, "Previous Lecture", the
// "Notes" and "Downloads" tiles and the syllabus sections; the past lectures,
// the topic list, study materials and resources open as pushed pages.
class LectureHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit LectureHomePage(QWidget* parent = nullptr);
    ~LectureHomePage() override;
};
