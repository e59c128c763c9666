#pragma once
// The after-service register, the implant records, the schedule calendar
// with its day editor and the weekly plan sheet.
namespace ScheduleForms {
void Register();
}
