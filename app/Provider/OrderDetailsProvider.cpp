#include "OrderDetailsProvider.h"

OrderDetailsProvider::OrderDetailsProvider() = default;

OrderDetailsProvider::~OrderDetailsProvider() = default;

void OrderDetailsProvider::resetStudentData()
{
    // Holds nothing yet; joins the reset so a field added later is not forgotten.
    notifyListeners();
}
