#pragma once
// The stock side of a benchmark firm, after FirmGen::Generate: further
// sites and warehouses, the three-level class tree with every product in a
// small class, the per-site product rows with average costs and load
// places, the running stock of every product at every site and warehouse
// with its opening stock (the month bases of stock, where the firm has
// them, made again from it: each holds every place's stock as the closing
// writes it), and open, delivered and cancelled order lines of both kinds.
#include "FirmGen.h"
#include <QString>
#include <cstdint>

struct st_mysql;

namespace FirmStock {
struct Shape {
    int products = 20000;   // as FirmGen made them: P00001 ..
    int sites = 2;          // site 1 exists; 2 .. sites are added
    int warehouses = 3;     // warehouse 1 exists; 2 .. warehouses are added
    int orders = 4000;      // order headers, about three lines each
    double zeroShare = 0.3; // stock rows left at 0
    uint32_t seed = 7;
    int batch = 2000;
};

struct Report {
    long long stockRows = 0, orderLines = 0;
    long long baseRows = 0;  // the month bases of stock made again from the opening stock
    double seconds = 0;
};

bool Generate(st_mysql* conn, const Shape& shape, Report* report, QString* err);

// The whole firm on a database made for it (its schema applied): the
// vouchers of FirmGen::Generate, then the stock side in its usual shape for
// the firm's products, so that no benchmark finds a part of it missing.
// *shape receives the stock side's shape.
bool GenerateWhole(st_mysql* conn, const FirmGen::Shape& firm, FirmGen::Report* firmReport, Shape* shape, Report* report,
                   QString* err);
}
