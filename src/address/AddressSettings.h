#pragma once
// Settings of the address search (per-user store, section "우편번호").
#include <QString>

namespace AddressSettings {
// The base address of the address-file download server ("https://host").
QString DownloadServer();
// The national road-name address site the search window links to.
QString RoadSiteUrl();
}
