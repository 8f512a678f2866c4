#include "HomeScreenProvider.h"

HomeScreenProvider::HomeScreenProvider() = default;

HomeScreenProvider::~HomeScreenProvider() = default;
