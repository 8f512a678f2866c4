#pragma once

#include "Screens/DrillTestScreen.h"

class VocabularyTestProvider;

// The vocabulary drill page ("vocabulary-questions" on the desktop); the
// mobile form shows the words with a capital first letter.
class VocabularyTestScreen final : public DrillTestScreen
{
    Q_OBJECT
public:
    VocabularyTestScreen(VocabularyTestProvider& drill, MenueProveder& menu, Navigator* navigator,
                         QWidget* parent = nullptr);
    ~VocabularyTestScreen() override;
};
