#include "VocabularyTestProvider.h"

VocabularyTestProvider::VocabularyTestProvider() = default;

VocabularyTestProvider::~VocabularyTestProvider() = default;
