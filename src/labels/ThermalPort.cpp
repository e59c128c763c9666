/*
 * Carries label blocks to the printer by one of three routes that Open picks: a device file, a
 * serial line or a print queue. For the first two, Open leaves a ready device in m_dev and Send
 * writes each block to it at once. For a queue, Open only keeps the name, Send gathers the blocks
 * in m_spool, and Close hands them to lp in one piece, so a queue job is printed only if Close is
 * called. A non-empty m_queue tells Send and Close which route is in use.
 */
#include "labels/ThermalPort.h"
#include "core/util/ErrorReport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>

namespace {
const QString kForm = QStringLiteral("FrmProd_prnbar");
}

ThermalPort::ThermalPort() = default;
ThermalPort::~ThermalPort()
{
    if (m_dev)
        m_dev->close();
}

void ThermalPort::report(const char* proc, long number, const QString& description)
{
    ErrorReport::Show(number, description, QString::fromLatin1(proc), ErrObjKind::Form, kForm);
}

bool ThermalPort::IsQueueName(const QString& name)
{
    // The first character may not be a hyphen, so "lp-1" passes and "-lp1" does not; an empty name
    // fails too.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.][A-Za-z0-9_.-]*$"));
    return re.match(name).hasMatch();
}

bool ThermalPort::Open(const ThermalLabels::Settings& s)
{
    m_dev.reset();
    m_queue.clear();
    m_spool.clear();
    m_parallel = s.portType == 0;
    if (m_parallel) {
        const QString where = s.lptDevice;
        if (!where.startsWith(u'/')) {
            if (!IsQueueName(where)) {
                report("Print_PortOpen", 52, QStringLiteral("프린터 이름[%1]이 올바르지 않습니다.").arg(where));
                return false;
            }
            m_queue = where;
            return true;
        }
        auto f = std::make_unique<QFile>(where);
        if (!f->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            report("Print_PortOpen", 75, where + QStringLiteral(": ") + f->errorString());
            return false;
        }
        m_dev = std::move(f);
        return true;
    }
    if (s.portType < 1 || s.portType > 9) {
        report("Print_PortOpen", 8002, QStringLiteral("통신포트 번호[%1]가 올바르지 않습니다.").arg(s.portType));
        return false;
    }
    auto port = std::make_unique<QSerialPort>(s.comDevice);
    if (!port->open(QIODevice::WriteOnly)) {
        report("Print_PortOpen", 8002, QStringLiteral("COM%1(%2): %3").arg(s.portType).arg(s.comDevice, port->errorString()));
        return false;
    }
    // A device that refuses 9600 8N1 would print garbage: refused before anything is sent.
    if (!port->setBaudRate(QSerialPort::Baud9600) || !port->setDataBits(QSerialPort::Data8) ||
        !port->setParity(QSerialPort::NoParity) || !port->setStopBits(QSerialPort::OneStop) ||
        !port->setFlowControl(QSerialPort::NoFlowControl)) {
        report("Print_PortOpen", 8002, QStringLiteral("COM%1(%2): %3").arg(s.portType).arg(s.comDevice, port->errorString()));
        return false;
    }
    // The member takes the port only after every line setting was accepted; after a failure m_dev
    // stays null and Send refuses to write.
    m_dev = std::move(port);
    return true;
}

bool ThermalPort::Send(const QByteArray& block)
{
    const QByteArray data = m_parallel ? block + "\r\n" : block;
    if (!m_queue.isEmpty()) {
        m_spool += data;
        return true;
    }
    if (!m_dev) {
        report("Print_Barcode", 52, QStringLiteral("포트가 열려 있지 않습니다."));
        return false;
    }
    qint64 done = 0;
    // One write may take only part of the block, so the loop goes on from the bytes already taken
    // and stops at an error or a write of nothing.
    while (done < data.size()) {
        const qint64 n = m_dev->write(data.constData() + done, data.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    // A serial port buffers what it is given, so wait until the buffer is empty; the 3 seconds
    // apply to each wait, not to the whole block. Bytes still left after that count as a failure.
    if (auto* sp = qobject_cast<QSerialPort*>(m_dev.get()))
        while (sp->bytesToWrite() > 0 && sp->waitForBytesWritten(3000)) {
        }
    const bool left = qobject_cast<QSerialPort*>(m_dev.get()) && static_cast<QSerialPort*>(m_dev.get())->bytesToWrite() > 0;
    if (done < data.size() || left) {
        report("Print_Barcode", 57, m_dev->errorString());
        return false;
    }
    return true;
}

bool ThermalPort::Close()
{
    if (!m_queue.isEmpty()) {
        const QString queue = m_queue;
        // Forgotten before lp starts, so a second Close does not submit the job again.
        m_queue.clear();
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(5000)) {
            report("Print_PortClose", 53, QStringLiteral("lp: ") + lp.errorString());
            return false;
        }
        lp.write(m_spool);
        // Ends the input of lp; without it lp would keep waiting for data and the wait below would
        // run out.
        lp.closeWriteChannel();
        m_spool.clear();
        if (!lp.waitForFinished(30000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            report("Print_PortClose", 57,
                   QStringLiteral("프린터[%1]로 보내지 못했습니다. %2").arg(queue, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
            return false;
        }
        return true;
    }
    if (m_dev) {
        m_dev->close();
        m_dev.reset();
    }
    return true;
}
