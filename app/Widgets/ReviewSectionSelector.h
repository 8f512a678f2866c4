#pragma once

#include <QList>

#include <optional>

#include "Model/ExamQuestionAnswerModel.h"
#include "PickerBox.h"

// The section drop-down of the solutions review: the hint "Select", one
// entry per section row; choosing one asks for that section's review.
class ReviewSectionSelector final : public PickerBox
{
    Q_OBJECT
public:
    ReviewSectionSelector(const QList<ExamAnalysisModel::Sections>& sections, QWidget* parent = nullptr);
    ~ReviewSectionSelector() override;

    // Replaces the entries (no entry chosen).
    void setSections(const QList<ExamAnalysisModel::Sections>& sections);
    // Shows the entry whose id is sectionId, or the hint while there is none.
    void showSection(const std::optional<qint64>& sectionId);

Q_SIGNALS:
    void sectionChosen(qint64 sectionId);
};
