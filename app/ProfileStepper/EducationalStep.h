#pragma once

#include <QFuture>
#include <QWidget>

#include <memory>

// The Educational step of the profile completion dialog: 10th and 12th board
// results, graduation, professional degree and extra-curricular activities.
// The dialog decides when to check and save; the values live in this widget,
// which lives as long as the dialog.
class EducationalStep final : public QWidget
{
    Q_OBJECT
public:
    explicit EducationalStep(QWidget* parent = nullptr);
    ~EducationalStep() override;

    // Checks the form and shows each failing field's message; true when it passes.
    bool validate();
    // Sends the step's values; true when the service reports success.
    QFuture<bool> save(QObject* context);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
