#pragma once

#include <QFuture>
#include <QWidget>

#include <memory>

// The Exam Goals step of the profile completion dialog: the exams prepared
// for and the exams already taken, with score and percentile.
// The dialog decides when to check and save; the values live in this widget,
// which lives as long as the dialog.
class ExamGoalsStep final : public QWidget
{
    Q_OBJECT
public:
    explicit ExamGoalsStep(QWidget* parent = nullptr);
    ~ExamGoalsStep() override;

    // Checks the form and shows each failing field's message; true when it passes.
    bool validate();
    // Sends the step's values; true when the service reports success.
    QFuture<bool> save(QObject* context);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
