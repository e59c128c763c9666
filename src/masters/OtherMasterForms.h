#pragma once
// The windows of delivery vehicles, projects, sales channels, courier
// companies and the issue-type picker.
namespace OtherMasterForms {
void Register();
}
