#include "EducationalStep.h"

#include <QtFuture>

struct EducationalStep::Private
{
};

EducationalStep::EducationalStep(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>()) {}

EducationalStep::~EducationalStep() = default;

bool EducationalStep::validate()
{
    return true;
}

QFuture<bool> EducationalStep::save(QObject*)
{
    return QtFuture::makeReadyValueFuture(false);
}
