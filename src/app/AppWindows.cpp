/*
 * Connects the program's feature modules to the application at startup. Install calls each
 * module's registration in turn and hands some of them functions from the application side, so
 * those modules can call back without including its headers themselves. It opens no window here;
 * the lambdas it passes run later, when a module or the main window calls them.
 */
#include "app/AppWindows.h"
#include "app/DeploySecrets.h"
#include "app/FrmLUser_sel.h"
#include "app/SettingsForms.h"
#include "app/ShellExtras.h"
#include "books/BooksForms.h"
#include "callerid/CallerIdForms.h"
#include "web/WebForms.h"
#include "app/CallerId.h"
#include "app/frmMain.h"
#include "ui/grid/TaskForm.h"
#include "frontdesk/FrontDeskForms.h"
#include "app/ShellPrograms.h"
#include "app/modMain_Services.h"
#include "documents/TaxForms.h"
#include "documents/DocumentForms.h"
#include "estimates/EstimateForms.h"
#include "import/ImportForms.h"
#include "vimport/VimportForms.h"
#include "deallist/DealListForms.h"
#include "masters/MastersForms.h"
#include "masters/ProductClassForms.h"
#include "masters/OtherMasterForms.h"
#include "notices/NoticeForms.h"
#include "schedule/ScheduleForms.h"
#include "address/AddressForms.h"
#include "orders/OrderForms.h"
#include "print/PrintForms.h"
#include "prices/PriceForms.h"
#include "pos/PosForms.h"
#include "pos/VanDevices.h"
#include "app/SerialDevices.h"
#include "products/ProductForms.h"
#include "receipts/ReceiptForms.h"
#include "reports/ReportForms.h"
#include "stockrpt/StockReportForms.h"
#include "orderrpt/OrderReportForms.h"
#include "salesrpt/SalesReportForms.h"
#include "profit/ProfitForms.h"
#include "detailrpt/DetailReportForms.h"
#include "taxreg/TaxRegForms.h"
#include "receivables/ReceivablesForms.h"
#include "funds/FundsReportForms.h"
#include "stockmove/StockMoveForms.h"
#include "stocktake/StocktakeForms.h"
#include "comm/FrmPDASocket.h"
#include "maint/FrmTool_Repair.h"
#include "messaging/FrmTool_SMS.h"
#include "labels/LabelForms.h"
#include "tools/FrmTool_LockMon.h"
#include "ui/controls/ControlForms.h"
#include "ui/grid/GridForms.h"
#include "vouchers/VoucherForms.h"
#include "waiting/WaitingForms.h"
#include "rent/RentForms.h"
#include "waybill/WaybillForms.h"

namespace AppWindows {
void Install()
{
    RegisterUsersForms();
    MastersForms::Register();
    ProductClassForms::Register();
    OtherMasterForms::Register();
    ProductForms::Register();
    PriceForms::Register();
    OrderForms::Register();
    EstimateForms::Register();
    PrintForms::Register();
    TaxForms::Register();
    DeploySecrets::InstallReaders();
    DocumentForms::Register();
    DealListForms::Register();
    PosForms::Register();
    // The counter code receives the cash drawer and customer display as plain functions, in this
    // order.
    VanDevices::InstallCounter({modMain::OpenCashDrawer, modDisplayer::DisplayerPrint});
    ReceiptForms::Register();
    ReportForms::Register();
    StockReportForms::Register();
    OrderReportForms::Register();
    NoticeForms::Register();
    ScheduleForms::Register();
    AddressForms::Register();
    SalesReportForms::Register();
    BooksForms::Register();
    ProfitForms::Register();
    DetailReportForms::Register();
    TaxRegForms::Register();
    ReceivablesForms::Register();
    FundsReportForms::Register();
    StockMoveForms::Register();
    StocktakeForms::Register();
    CommForms::Register();
    WaitingForms::Register();
    RentForms::Register();
    WaybillForms::Register();
    // The front desk gets its four callbacks by position, so their order must match the receiving
    // structure. The last one narrows GoWebPage to a single address by fixing its other two
    // arguments.
    FrontDeskForms::Register({modMain::WriteCustQueryLog, modMain::GetSaleCodesByInvoice, modMain::AlarmBuyPriceEdit,
                              [](const QString& address) { modGoURL::GoWebPage(address, QString(), true); }});
    ToolsForms::Register();
    ImportForms::Register();
    VimportForms::Register();
    MaintForms::Register();
    MessagingForms::Register();
    LabelForms::Register();
    // Adapts the call to one argument: the module supplies only the text n, while the empty string
    // and false are fixed here.
    CallerIdForms::Register([](const QString& n) { CallerId::InputFromSeeID(n, QString(), false); });
    WebForms::Register();
    // The form is looked up by name when the hook is called, not while it is being set, so the
    // registrations here are done by then if the hook runs after Install. The main window passed
    // in isn't used.
    frmMain::Hooks().LoadRemoteCID = [](frmMain*) { FormRegistry::Get(QStringLiteral("FrmRemoteCID")); };
    RegisterControlForms();
    GridForms::Register();
    ShellExtras::Install();
    SettingsForms::Register();
    // Vouchers share the AlarmBuyPriceEdit function given to the front desk above, so a change to
    // it affects both.
    VoucherForms::Register(modMain::AlarmBuyPriceEdit, modMain::SetDisplayerPanel);
}
}
