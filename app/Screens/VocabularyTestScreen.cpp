#include "Screens/VocabularyTestScreen.h"

#include "VocabularyTestProvider.h"

VocabularyTestScreen::VocabularyTestScreen(VocabularyTestProvider& drill, QWidget* parent)
    : DrillTestScreen(drill, true, QStringLiteral("VocabularyTestScreen"), parent)
{}

VocabularyTestScreen::~VocabularyTestScreen() = default;
