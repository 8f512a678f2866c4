#include "OrderDetailsProvider.h"

OrderDetailsProvider::OrderDetailsProvider() = default;

OrderDetailsProvider::~OrderDetailsProvider() = default;
