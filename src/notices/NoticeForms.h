#pragma once
// The notice windows: the staff notice board and its start-up viewer, the
// notices for online ordering partners and the sales activity log.
namespace NoticeForms {
void Register();
}
