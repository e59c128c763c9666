/*
 * Hands FormRegistry a creating function for each product window and PrintSamples a function that
 * prints a sample catalogue. Register itself opens no window and runs no query, since that work
 * sits inside the lambdas. The editor and the picker are registered with the same text "상품", told
 * apart by their role.
 */
#include "products/ProductForms.h"
#include "products/FrmProd_admin.h"
#include "products/FrmProd_save.h"
#include "products/FrmProd_save_bcode.h"
#include "products/FrmProd_sel.h"
#include "print/PrintSamples.h"
#include "products/ProductCatalog.h"
#include "ui/controls/MasterData.h"
#include "ui/grid/TaskForm.h"

namespace ProductForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmProd_admin"), [] { return new FrmProd_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_save"), [] { return new FrmProd_save; }, R::Editor,
                           QStringLiteral("상품"));
    FormRegistry::Register(QStringLiteral("FrmProd_sel"), [] { return new FrmProd_sel; }, R::Picker,
                           QStringLiteral("상품"));
    FormRegistry::Register(QStringLiteral("FrmProd_save_bcode"), [] { return new FrmProd_save_bcode; }, R::Window);
    PrintSamples::Register(QStringLiteral("product-catalog"), QStringLiteral("상품 카탈로그 (A4 8개)"), [] {
        // The firm's products, repeated to reach a second page.
        const MasterRows q = MasterData::Query(QStringLiteral(
            "SELECT p.code2, p.name, p.norm, p.bcode, p.bigo, p.pic1, d.saleprice FROM product_m AS p "
            "LEFT JOIN product_d AS d ON d.pcode = p.code AND d.ocode = 1 WHERE p.code <> '000000' ORDER BY p.code"));
        QList<ProductCatalog::Item> items;
        // Nine items are one more than a page holds: four products give the rows 0 1 2 3 0 1 2 3
        // 0. The count is tested first, so an empty table never reaches the modulo by zero.
        for (int i = 0; q.Count() > 0 && i < 9; ++i) {
            const int r = i % q.Count();
            ProductCatalog::Item it;
            it.code2 = q.Value(r, QStringLiteral("code2"));
            it.name = q.Value(r, QStringLiteral("name"));
            it.norm = q.Value(r, QStringLiteral("norm"));
            it.bcode = q.Value(r, QStringLiteral("bcode"));
            it.bigo = q.Value(r, QStringLiteral("bigo"));
            it.picture = q.Value(r, QStringLiteral("pic1"));
            // The LEFT JOIN keeps a product that has no product_d row for ocode 1; its price then
            // becomes 0.
            it.price = q.Value(r, QStringLiteral("saleprice")).toDouble();
            items << it;
        }
        return ProductCatalog::Print(items, QStringLiteral("*공구 > 철물 > 볼트류"), false);
    });
}
}
