/*
 * Gives the request layer the terminal drivers to talk to, and the counter its cash drawer and
 * display. Each lookup chooses between the simulator's set and the installed one at the moment of
 * the call, so a changed setting counts from the next lookup. The drawer and display are kept
 * apart from that choice.
 */
#include "pos/VanDevices.h"
#include "core/util/StateReset.h"
#include "pos/VanSimulator.h"
#include "pos/modVan.h"

namespace VanDevices {
namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
Drivers& installed()
{
    static Drivers s_drivers;
    return s_drivers;
}

// The set is chosen as a whole: a driver missing in the simulator gives null, not the installed
// one. The pointer is borrowed, so callers should not keep it across Install or Reset.
template <class T>
T* pick(const std::shared_ptr<T> Drivers::*member)
{
    if (Simulated())
        return (VanSimulator::Drivers().*member).get();
    return (installed().*member).get();
}

// Exists for its initialiser, which registers Reset at program start.
[[maybe_unused]] const bool s_reset = StateReset::Add(&Reset);
}

void Install(const Drivers& d) { installed() = d; }

bool Simulated() { return VanSimulator::Current() != VanSimulator::Scenario::Off; }

KsnetLibrary* Ksnet() { return pick(&Drivers::ksnet); }
KsnetPadControl* KsnetPad() { return pick(&Drivers::ksnetPad); }
NiceLibrary* Nice() { return pick(&Drivers::nice); }
NcposLibrary* Ncpos() { return pick(&Drivers::ncpos); }
StarPosLibrary* StarPos() { return pick(&Drivers::starPos); }
KiccControl* Kicc() { return pick(&Drivers::kicc); }
KisLibrary* Kis() { return pick(&Drivers::kis); }
KisPadControl* KisPad() { return pick(&Drivers::kisPad); }
FdikLibrary* Fdik() { return pick(&Drivers::fdik); }
FdikSignPad* FdikPad() { return pick(&Drivers::fdikPad); }

QString LibraryName(long kind)
{
    switch (kind) {
    case modVan::KindKicc:
    case modVan::KindKiccPad:
        return QStringLiteral("KiccDSC.KiccDSCX");
    case modVan::KindKsnet:
    case modVan::KindKsnetPad:
        return QStringLiteral("KSNet_ADSL.dll");
    case modVan::KindNice:
        return QStringLiteral("NicePosV205.dll");
    case modVan::KindStarPos:
        return QStringLiteral("StarPos.dll");
    case modVan::KindNcpos:
        return QStringLiteral("NCPOS.dll");
    case modVan::KindKis:
        return QStringLiteral("Kisvan32.dll");
    case modVan::KindFdik:
        return QStringLiteral("fdikpos43.dll");
    default:
        return {};
    }
}

// Drops the drivers only; the counter devices stay installed.
void Reset() { installed() = Drivers{}; }
}

namespace VanDevices {
namespace {
CounterDevices& counter()
{
    static CounterDevices d;
    return d;
}
}
void InstallCounter(const CounterDevices& d) { counter() = d; }
void OpenCashDrawer()
{
    // Calling an empty std::function would throw, hence the test.
    if (counter().openDrawer)
        counter().openDrawer();
}
void DisplayerPrint(const QString& sLeft1, const QString& sRight1, const QString& sLeft2, const QString& sRight2,
                    bool bCenter1, bool bCenter2)
{
    if (counter().display)
        counter().display(sLeft1, sRight1, sLeft2, sRight2, bCenter1, bCenter2);
}
}
