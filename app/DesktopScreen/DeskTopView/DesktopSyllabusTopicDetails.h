#pragma once

#include <QDialog>
#include <QWidget>

class LectureProveder;
class QAbstractButton;
class QVBoxLayout;

// A sub-screen of the Learn page with fixed sample content: three sample
// topic cards, one expandable at a time, whose rows open a sample video card.
class DesktopSyllabusTopicDetails final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopSyllabusTopicDetails(LectureProveder& lectures, QWidget* parent = nullptr);
    ~DesktopSyllabusTopicDetails() override;

    int expanded() const { return m_expanded; }
    void tapCard(int index);

private:
    void refresh();

    LectureProveder& m_lectures;
    QVBoxLayout* m_cards;
    int m_expanded = -1;
};

// The sample video card of the placeholder; not the lecture video dialog.
namespace SyllabusTopicDetailsSample {

class CustomAlertDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit CustomAlertDialog(QWidget* over);
    ~CustomAlertDialog() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_card;
    QAbstractButton* m_back;
};

} // namespace SyllabusTopicDetailsSample
