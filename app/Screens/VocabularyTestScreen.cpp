#include "Screens/VocabularyTestScreen.h"

#include "Provider/VocabularyTestProvider.h"

VocabularyTestScreen::VocabularyTestScreen(VocabularyTestProvider& drill, MenueProveder& menu,
                                           Navigator* navigator, QWidget* parent)
    : DrillTestScreen(drill, menu, navigator, true, QStringLiteral("VocabularyTestScreen"), parent)
{}

VocabularyTestScreen::~VocabularyTestScreen() = default;
