/*
 * Binds the name of each counter window to a lambda that makes it, so that the rest of the program
 * can open these windows by name without knowing their classes. Nothing is built during
 * registration: a window comes into being when its lambda is called, a new one per call.
 */
#include "pos/PosForms.h"
#include "pos/FrmPosHotKey.h"
#include "pos/FrmPosMoney.h"
#include "pos/FrmPosSetUp.h"
#include "pos/FrmSlip_pos.h"
#include "pos/FrmSlip_posCardCCL.h"
#include "pos/FrmSlip_posholdsel.h"
#include "pos/FrmSlip_possel.h"
#include "pos/FrmSlip_posrecv.h"
#include "pos/PosReceiptSamples.h"
#include "pos/FrmSlip_posrcptsel.h"
#include "pos/FrmVan_SignPad.h"
#include "pos/FrmVan_StrtOpening.h"

namespace PosForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmSlip_pos"), [] { return new FrmSlip_pos; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_posholdsel"), [] { return new FrmSlip_posholdsel; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_posrcptsel"), [] { return new FrmSlip_posrcptsel; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmPosSetUp"), [] { return new FrmPosSetUp; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmPosHotKey"), [] { return new FrmPosHotKey; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmPosMoney"), [] { return new FrmPosMoney; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_posCardCCL"), [] { return new FrmSlip_posCardCCL; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmVan_SignPad"), [] { return new FrmVan_SignPad; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmVan_StrtOpening"), [] { return new FrmVan_StrtOpening; }, R::Window);
    // The counter window looks for this window and the next by exactly these names and talks to
    // them through the interfaces of PosHandOff.h; a changed string still compiles but breaks the
    // hand-off.
    FormRegistry::Register(QStringLiteral("FrmSlip_posrecv"), [] { return new FrmSlip_posrecv; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_possel"), [] { return new FrmSlip_possel; }, R::Window);
    PosReceiptSamples::Register();
}
}
