#pragma once
// Stock rows that follow a new site or warehouse, and the warehouse merge.
// Each runs inside the caller's transaction and reports failure by false.
class SqlTransaction;

namespace SiteStock {
// Opening batch and current-stock row of every product (but the free-line
// code) in every warehouse for the new site, then the head office's
// per-site product rows with their buy prices on the opening batches.
bool CreateSiteRows(SqlTransaction& tx, int siteCode);
// The same for a new warehouse at every site; its opening batches take the
// buy price of their product at their site.
bool CreateWarehouseRows(SqlTransaction& tx, int warehouseCode);
// Moves every stock figure and every reference of the other warehouses
// into warehouse 1: rows of the stock tables are paired by product, site
// and month, batch date or count date, each quantity counted once; a row
// without a partner becomes a new row of warehouse 1.
bool MergeWarehouses(SqlTransaction& tx);
}
