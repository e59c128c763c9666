#pragma once
// The header columns that the order and estimate windows write one field at
// a time: a field not listed is refused, so that no name from the window
// reaches the SQL text unchecked.
#include <QString>
#include <initializer_list>

namespace BookColumns {
// True when field is one of texts (*text set) or of numbers (*text cleared).
bool Find(const QString& field, std::initializer_list<const char*> texts, std::initializer_list<const char*> numbers,
          bool* text);
}
