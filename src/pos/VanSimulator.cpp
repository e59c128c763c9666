#include "pos/VanSimulator.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modString.h"
#include "pos/modVan.h"

#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace VanSimulator {
namespace {
int s_exchanges = 0;
int s_serial = 0;

// Left- and right-aligned pieces of a simulated answer.
QString L(const QString& v, int w) { return modString::rpad(v, short(w)); }
QString R(const QString& v, int w, const QString& fill = QStringLiteral("0")) { return modString::LPad(v, short(w), fill); }

// Writes the answer into the library's buffer from its first byte; the
// scenario decides how much of it arrives.
void deliver(QByteArray& buf, const QString& answer)
{
    QByteArray bytes = Cp949::FromUnicode(answer);
    if (Current() == Scenario::TimeOut)
        return;
    if (Current() == Scenario::LineLost)
        bytes = bytes.left(10);
    for (qsizetype i = 0; i < bytes.size() && i < buf.size(); ++i)
        buf[i] = bytes[i];
}

bool approving() { return Current() == Scenario::Approve; }
QString stamp(const QString& fmt) { return QDateTime::currentDateTime().toString(fmt); }

// ---- STAR POS
class SimStarPos : public StarPosLibrary {
public:
    int StarTran(QByteArray& request, QByteArray& response, short, QByteArray&, QByteArray&) override
    {
        ++s_exchanges;
        const QString req = Cp949::ToUnicode(request);
        const QString code = req.mid(4, 2);
        const QString term = req.mid(6, 8);
        const QString rc = approving() ? QStringLiteral("0000") : QStringLiteral("8001");
        const QString msg1 = approving() ? QStringLiteral("정상승인") : RefuseMessage();
        const QString head = (req.left(4) == QLatin1String("0420") ? QStringLiteral("0430") : QStringLiteral("0210")) +
                             code + L(term, 8) + rc;
        QString answer;
        if (code == QLatin1String("90")) {
            answer = head + L(approving() ? QStringLiteral("개시완료") : msg1, 40);
        } else {
            const QString agree = approving() ? NextApprovalNo() : QString();
            answer = head + R(QString::number(++s_serial % 10000), 4) + L(stamp(QStringLiteral("yyMMddHHmmss")), 12) +
                     L(stamp(QStringLiteral("yyyyMMddHHmmss")), 15) + L(agree, 12);
            if (code == QLatin1String("10"))
                answer += L(QStringLiteral("001"), 3) + L(IssuerName(), 16) + L(QString(), 1) + L(QStringLiteral("001"), 3) +
                          L(AcquirerName(), 16) + L(MerchantNo(), 15);
            answer += L(msg1, 48) + L(QString(), 1) + L(approving() ? QStringLiteral("모의단말기 거래입니다") : QStringLiteral("한도초과"), 32) +
                      L(QString(), 96);
        }
        deliver(response, answer);
        return 0;
    }
};
}

Scenario Current()
{
    const int v = int(VbVal(VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection,
                                                   QStringLiteral("모의단말기"), QStringLiteral("0"))));
    return v >= 1 && v <= 4 ? Scenario(v) : Scenario::Off;
}

void SetScenario(Scenario s)
{
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("모의단말기"),
                            QString::number(int(s)));
}

const VanDevices::Drivers& Drivers()
{
    static const VanDevices::Drivers d = [] {
        VanDevices::Drivers x;
        x.starPos = std::make_shared<SimStarPos>();
        return x;
    }();
    return d;
}

QString IssuerName() { return QStringLiteral("모의카드"); }
QString AcquirerName() { return QStringLiteral("모의매입사"); }
QString MerchantNo() { return QStringLiteral("00000000001"); }
QString RefuseMessage() { return QStringLiteral("승인거절(모의단말기)"); }

QString NextApprovalNo()
{
    static int s_next = int(QDateTime::currentSecsSinceEpoch() % 90000000);
    s_next = (s_next + 1) % 90000000;
    return QString::number(10000000 + s_next);
}

int Exchanges() { return s_exchanges; }
}

// ---------------------------------------------------------------- sign canvas

SimSignCanvas::SimSignCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SimSignCanvas"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(240, 100);
    setCursor(Qt::CrossCursor);
}

void SimSignCanvas::Clear()
{
    m_strokes.clear();
    update();
}

void SimSignCanvas::SimulateSignature()
{
    QList<QPoint> s;
    for (int x = 10; x < 200; x += 10)
        s << QPoint(x, 40 + ((x / 10) % 2 ? 20 : -10));
    m_strokes << s;
    update();
    if (onStroke)
        onStroke();
}

QString SimSignCanvas::SignText() const
{
    QStringList strokes;
    for (const auto& s : m_strokes) {
        QStringList pts;
        for (const QPoint& p : s)
            pts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        strokes << pts.join(QLatin1Char(';'));
    }
    return strokes.join(QLatin1Char('|'));
}

bool SimSignCanvas::SaveBmp(const QString& file) const
{
    QImage img(qMax(width(), 240), qMax(height(), 100), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 2));
    for (const auto& s : m_strokes)
        for (int i = 1; i < s.size(); ++i)
            p.drawLine(s[i - 1], s[i]);
    p.end();
    return img.save(file, "BMP");
}

void SimSignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    for (const auto& s : m_strokes)
        for (int i = 1; i < s.size(); ++i)
            p.drawLine(s[i - 1], s[i]);
}

void SimSignCanvas::mousePressEvent(QMouseEvent* e) { m_strokes.append(QList<QPoint>{e->pos()}); }

void SimSignCanvas::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_strokes.isEmpty() && (e->buttons() & Qt::LeftButton)) {
        m_strokes.last().append(e->pos());
        update();
    }
}

void SimSignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    if (onStroke)
        onStroke();
}
