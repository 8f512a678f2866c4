#include "Screens/VocabularyTestScreen.h"

#include "StateRegistry.h"
#include "VocabularyTestProvider.h"

VocabularyTestScreen::VocabularyTestScreen(QWidget* parent)
    : DrillTestScreen(state<VocabularyTestProvider>(), true, QStringLiteral("VocabularyTestScreen"), parent)
{}

VocabularyTestScreen::~VocabularyTestScreen() = default;
