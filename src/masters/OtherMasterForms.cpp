/*
 * Hands the form registry a name and a factory for each of these windows, and the market and
 * courier ones a second time to ChannelMasters as a picker and editor pair. Register builds no
 * window itself: each factory makes a new one every time it is called.
 */
#include "masters/OtherMasterForms.h"
#include "masters/FrmConst_admin.h"
#include "masters/FrmConst_save.h"
#include "masters/FrmConst_sel.h"
#include "masters/FrmDCar_admin.h"
#include "masters/FrmDCar_save.h"
#include "masters/FrmDCar_sel.h"
#include "masters/FrmSaleType_sel.h"
#include "masters/fBDeliver_Admin.h"
#include "masters/fBDeliver_Save.h"
#include "masters/fBDeliver_Search.h"
#include "masters/fBMarket_Admin.h"
#include "masters/fBMarket_Save.h"
#include "masters/fBMarket_Search.h"

namespace OtherMasterForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmDCar_admin"), [] { return new FrmDCar_admin; }, R::Window);
    // An editor or picker also gives the noun for what it handles, here the vehicle in service; a
    // plain window is registered without one.
    FormRegistry::Register(QStringLiteral("FrmDCar_save"), [] { return new FrmDCar_save; }, R::Editor,
                           QStringLiteral("운행차량"));
    FormRegistry::Register(QStringLiteral("FrmDCar_sel"), [] { return new FrmDCar_sel; }, R::Picker,
                           QStringLiteral("운행차량"));
    FormRegistry::Register(QStringLiteral("FrmConst_admin"), [] { return new FrmConst_admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmConst_save"), [] { return new FrmConst_save; }, R::Editor,
                           QStringLiteral("공사현장"));
    FormRegistry::Register(QStringLiteral("FrmConst_sel"), [] { return new FrmConst_sel; }, R::Picker,
                           QStringLiteral("공사현장"));
    // Sale types get a picker alone, with no list window or editor beside it.
    FormRegistry::Register(QStringLiteral("FrmSaleType_sel"), [] { return new FrmSaleType_sel; }, R::Picker,
                           QStringLiteral("출고구분"));
    FormRegistry::Register(QStringLiteral("fBMarket_Admin"), [] { return new fBMarket_Admin; }, R::Window);
    // The market and courier editors and pickers go in as plain windows without a noun, unlike
    // those above.
    FormRegistry::Register(QStringLiteral("fBMarket_Save"), [] { return new fBMarket_Save; }, R::Window);
    FormRegistry::Register(QStringLiteral("fBMarket_Search"), [] { return new fBMarket_Search; }, R::Window);
    FormRegistry::Register(QStringLiteral("fBDeliver_Admin"), [] { return new fBDeliver_Admin; }, R::Window);
    FormRegistry::Register(QStringLiteral("fBDeliver_Save"), [] { return new fBDeliver_Save; }, R::Window);
    FormRegistry::Register(QStringLiteral("fBDeliver_Search"), [] { return new fBDeliver_Search; }, R::Window);
    // The market and courier lookup makes a new picker or editor each time.
    ChannelMasters::RegisterLookup(fBMarket_Save::Names(), [] { return new fBMarket_Search; },
                                   [] { return new fBMarket_Save; });
    // The picker's factory comes first and the editor's second, as for the markets; the name list
    // is taken from the editor class.
    ChannelMasters::RegisterLookup(fBDeliver_Save::Names(), [] { return new fBDeliver_Search; },
                                   [] { return new fBDeliver_Save; });
}
}
