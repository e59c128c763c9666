/*
 * Looks a column name up in two lists by exact, case-sensitive comparison; an unlisted name
 * returns false and leaves *text as it was.
 */
#include "vouchers/BookColumns.h"

namespace BookColumns {
bool Find(const QString& field, std::initializer_list<const char*> texts, std::initializer_list<const char*> numbers,
          bool* text)
{
    for (const char* t : texts)
        if (field == QLatin1String(t)) {
            *text = true;
            return true;
        }
    for (const char* n : numbers)
        if (field == QLatin1String(n)) {
            *text = false;
            return true;
        }
    return false;
}
}
