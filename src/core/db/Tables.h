#pragma once
// The definitions of the tables that windows and services write, one per
// table of db/schema (see SqlTable.h for what they make).
//
//   SqlRecord site;
//   if (Tables::office().Load({code}, site).Empty()) ...;
//   Tables::regmacaddress().Insert({{"macaddr", mac}, {"allowid", ids}, {"bigo", memo}});
//   for (const SqlTable* t : Tables::All()) ...;
#include "core/db/SqlTable.h"
#include <vector>

namespace Tables {
const SqlTable& options();
const SqlTable& local_user();
const SqlTable& regmacaddress();
const SqlTable& office();
const SqlTable& storehouse();
const SqlTable& priv_menu();
// Code tables of the generic code-table editor.
const SqlTable& qlty();
const SqlTable& custgroup();
const SqlTable& custtype();
const SqlTable& saletype();
const SqlTable& feerate();
const SqlTable& cn_notetype();
const SqlTable& cn_talktype();

const std::vector<const SqlTable*>& All();
}
