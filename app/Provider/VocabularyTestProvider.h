#pragma once

#include "ChangeNotifier.h"

class VocabularyTestProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    VocabularyTestProvider();
    ~VocabularyTestProvider() override;
};
