#pragma once
// Scripted stand-ins for the network libraries: they keep what they were
// given and answer what the test sets, byte for byte.
#include "core/util/Cp949.h"
#include "pos/VanDevices.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>
#include <deque>

// Writes a text into a library buffer from its first byte.
inline void WriteInto(QByteArray& buf, const QString& text)
{
    const QByteArray b = Cp949::FromUnicode(text);
    for (qsizetype i = 0; i < b.size() && i < buf.size(); ++i)
        buf[i] = b[i];
}

class FakeKsnet : public KsnetLibrary {
public:
    int RequestApproval(QByteArray& host, short port, short mode, QByteArray& request, short length,
                        QByteArray& response, int arg7, int arg8) override
    {
        calls << Call{QString::fromLatin1(host), port, mode, Cp949::ToUnicode(request), length, arg7, arg8,
                      int(response.size())};
        WriteInto(response, answer);
        return result;
    }
    struct Call {
        QString host;
        short port, mode;
        QString request;
        short length;
        int arg7, arg8, bufferSize;
    };
    QList<Call> calls;
    QString answer;
    int result = 1;
};

class FakeNice : public NiceLibrary {
public:
    int Pos_Send(QByteArray& host, int port, QByteArray& request, char& flag, QByteArray& response) override
    {
        requests << Cp949::ToUnicode(request);
        this->host = QString::fromLatin1(host);
        this->port = port;
        flags << int(flag);
        bufferSize = int(response.size());
        const QString a = answers.empty() ? QString() : answers.front();
        const int r = results.empty() ? 0 : results.front();
        if (!answers.empty())
            answers.pop_front();
        if (!results.empty())
            results.pop_front();
        WriteInto(response, a);
        return r;
    }
    QStringList requests;
    QList<int> flags;
    QString host;
    int port = 0, bufferSize = 0;
    std::deque<QString> answers;
    std::deque<int> results;
};

class FakeNcpos : public NcposLibrary {
public:
    short cryptCard(short one, short key, QByteArray& cardText, QByteArray& out) override
    {
        cryptArgs << QStringLiteral("%1|%2|").arg(one).arg(key) + Cp949::ToUnicode(cardText);
        out = QByteArray(40, 'E');
        return cryptResult;
    }
    int DataProcess(QByteArray& host, int port, QByteArray& request, QByteArray& response) override
    {
        requests << Cp949::ToUnicode(request);
        this->host = QString::fromLatin1(host);
        this->port = port;
        WriteInto(response, answer);
        return 0;
    }
    QStringList cryptArgs, requests;
    QString host, answer;
    int port = 0;
    short cryptResult = 0;
};

class FakeStarPos : public StarPosLibrary {
public:
    int StarTran(QByteArray& request, QByteArray& response, short zero, QByteArray& no, QByteArray& real) override
    {
        requests << Cp949::ToUnicode(request);
        args = QStringLiteral("%1|").arg(zero) + QString::fromLatin1(no) + QLatin1Char('|') + QString::fromLatin1(real);
        bufferSize = int(response.size());
        WriteInto(response, answer);
        return 0;
    }
    QStringList requests;
    QString args, answer;
    int bufferSize = 0;
};

class FakeKicc : public KiccControl {
public:
    bool PortOpen() override { return open; }
    void SetPortOpen(bool o) override
    {
        calls << QStringLiteral("open %1").arg(o);
        open = o && canOpen;
    }
    void SetPadPort(int p) override { calls << QStringLiteral("port %1").arg(p); }
    void SetPadSpeed(int s) override { calls << QStringLiteral("speed %1").arg(s); }
    void SetNoPadPort(int f) override { calls << QStringLiteral("noport %1").arg(f); }
    void ResetPad() override { calls << QStringLiteral("reset"); }
    void SetAmount(int a) override { calls << QStringLiteral("amount %1").arg(a); }
    void SetRequest(const QByteArray& r) override { request = Cp949::ToUnicode(r); }
    void SetPadMode(int m) override { calls << QStringLiteral("mode %1").arg(m); }
    void StartSign() override { calls << QStringLiteral("sign"); }
    QByteArray PadText() override { return Cp949::FromUnicode(padText); }
    void SaveSign(const QString& f) override { calls << QStringLiteral("save ") + f.section(QLatin1Char('/'), -1); }
    void SetHost(const QByteArray& h) override { host = QString::fromLatin1(h); }
    void SetHostPort(int p) override { hostPort = p; }
    void SetOption(int v) override { calls << QStringLiteral("option %1").arg(v); }
    void Exchange() override
    {
        ++exchanges;
        calls << QStringLiteral("exchange");
    }
    QByteArray Response() override { return Cp949::FromUnicode(answer); }
    void Finish() override { calls << QStringLiteral("finish"); }
    QStringList calls;
    QString request, host, answer, padText;
    int hostPort = 0, exchanges = 0;
    bool open = false, canOpen = true;
};

class FakeKis : public KisLibrary {
public:
    int VB_CardApproval(std::vector<QByteArray>& texts, const QByteArray& signPath, int signPathLen,
                        QByteArray& result) override
    {
        args.clear();
        for (const QByteArray& t : texts)
            args << Cp949::ToUnicode(t);
        args << Cp949::ToUnicode(signPath) << QString::number(signPathLen);
        ++cardCalls;
        WriteInto(result, answer);
        return 0;
    }
    int VB_CashApproval(std::vector<QByteArray>& texts, QByteArray& result) override
    {
        args.clear();
        for (const QByteArray& t : texts)
            args << Cp949::ToUnicode(t);
        ++cashCalls;
        WriteInto(result, answer);
        return 0;
    }
    QStringList args;
    QString answer;
    int cardCalls = 0, cashCalls = 0;
};

class FakeKisPad : public KisPadControl {
public:
    void SetPort(short p) override { calls << QStringLiteral("port %1").arg(p); }
    void SetSpeed(int s) override { calls << QStringLiteral("speed %1").arg(s); }
    void Clear() override { calls << QStringLiteral("clear"); }
    short RequestSign(QString& padText, QString& cardNo) override
    {
        calls << QStringLiteral("sign ") + padText + QLatin1Char('|') + cardNo;
        return 0;
    }
    short SaveSign(const QString& file, QString&, QString&) override
    {
        calls << QStringLiteral("save ") + file.section(QLatin1Char('/'), -1);
        return 0;
    }
    QStringList calls;
};

class FakeFdik : public FdikLibrary {
public:
    short Initialize() override { return initResult; }
    void ReadTerminalNumber(QByteArray& b) override { WriteInto(b, QStringLiteral("T 12 34")); }
    void ReadTranSequenceNumber(QByteArray& b) override { WriteInto(b, QStringLiteral("42")); }
    short CreditAuthSimpleEx(std::vector<QByteArray*>& a) override { return answer(a, QStringLiteral("CreditAuth")); }
    short CreditCancelSimpleEx(std::vector<QByteArray*>& a) override { return answer(a, QStringLiteral("CreditCancel")); }
    short CashReceiptAuth(std::vector<QByteArray*>& a) override { return answer(a, QStringLiteral("CashAuth")); }
    short CashReceiptCancelEx(std::vector<QByteArray*>& a) override { return answer(a, QStringLiteral("CashCancel")); }
    // Replies by their place in the argument list (0-based).
    QMap<int, QString> replies;
    QString function;
    QList<QByteArray> args;
    short result = 0, initResult = 0;

private:
    short answer(std::vector<QByteArray*>& a, const QString& f)
    {
        function = f;
        args.clear();
        for (QByteArray* b : a)
            args << *b;
        for (auto it = replies.begin(); it != replies.end(); ++it)
            if (it.key() < int(a.size()))
                WriteInto(*a[size_t(it.key())], it.value());
        return result;
    }
};

class FakeFdikPad : public FdikSignPad {
public:
    void SignViewOption(int o) override { calls << QStringLiteral("view %1").arg(o); }
    void SetKeyboardCommand(int m, int k1, const QString& l1, int k2, const QString& l2) override
    {
        calls << QStringLiteral("keys %1 %2 %3 %4 %5").arg(m).arg(k1).arg(l1).arg(k2).arg(l2);
    }
    int SignPadService(const QByteArray& term, const QByteArray& card, const QByteArray& seq, const QString& prompt,
                       const QString& amount, const QString&, const QString&) override
    {
        calls << QStringLiteral("service ") + Cp949::ToUnicode(term) + QLatin1Char('|') + Cp949::ToUnicode(card) +
                     QLatin1Char('|') + Cp949::ToUnicode(seq) + QLatin1Char('|') + prompt + QLatin1Char('|') + amount;
        return serviceResult;
    }
    int GetSignData(QByteArray&, QByteArray& signBuffer, QByteArray&, QByteArray& sign35) override
    {
        WriteInto(sign35, QStringLiteral("SIGNATURE"));
        signBuffer[0] = 'S';
        return 0;
    }
    void GetSignPadInfoData(QByteArray&, QByteArray&, QByteArray&, QByteArray&, QByteArray& padInfo) override
    {
        WriteInto(padInfo, QStringLiteral("P7"));
    }
    QStringList calls;
    int serviceResult = 1;
};
