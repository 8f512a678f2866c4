#include "GetCartProvider.h"

GetCartProvider::GetCartProvider() = default;

GetCartProvider::~GetCartProvider() = default;
