#pragma once
// Shared steps of the site and warehouse deletes.
#include "ui/controls/MasterForms.h"

namespace MasterDelete {
// The head office and the default warehouse (code 1) are never deleted.
bool RefuseBaseRecord(int code);
// True (with the box) when stock of the site or warehouse is not zero.
bool RefuseStock(const QString& column, int code);
// The box of a delete that found nothing to delete or failed.
void ShowFailed();
}
