#include "messaging/SmsLink.h"

#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "masters/modSMSLink.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modWinApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace {
const QString kNumberFile = QStringLiteral("ExternTelNo.txt");
const QString kMessageFile = QStringLiteral("ExternSMSMsg.txt");

SmsLink::Starter s_starter;
[[maybe_unused]] const bool s_reset = StateReset::Add([] { s_starter = nullptr; });

QString programFile(bool fax) { return fax ? QStringLiteral("NrTelvix.exe") : QStringLiteral("NrSMS.exe"); }
QString settingsApp(bool fax) { return fax ? QStringLiteral("노르할텔빅스") : QStringLiteral("노르할SMS"); }
QString kindWord(bool fax) { return fax ? QStringLiteral("팩스/음성전송") : QStringLiteral("문자전송"); }

QString stripped(QString s, bool comma)
{
    s.remove(QLatin1Char(';')).remove(QLatin1Char(':'));
    if (comma)
        s.remove(QLatin1Char(','));
    return s;
}

// One file written whole or not at all: a failure leaves no half file named.
bool writeFile(const QString& path, const QString& text, const char* proc)
{
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Cp949::FromUnicode(text)) < 0 || !f.flush()) {
        ErrorReport::Show(long(f.error()), f.errorString(), QString::fromLatin1(proc), ErrObjKind::Module,
                          QStringLiteral("modSMSLink"));
        f.close();
        QFile::remove(path);
        return false;
    }
    return true;
}

bool start(const QString& folder, bool fax, const QString& parameter)
{
    const QString program = folder + QLatin1Char('/') + programFile(fax);
    if (s_starter)
        return s_starter(program, parameter, folder);
    QProcess::startDetached(program, {parameter}, folder);
    return true;
}

bool askWithoutNumbers(const QString& first, bool fax)
{
    return modMsgBox::ShowBox(first + QStringLiteral("\r\n그래도, ") + kindWord(fax) + QStringLiteral(" 프로그램을 실행할까요?"),
                              QStringLiteral("SMS"), modMsgBox::StyleYesNo | modMsgBox::StyleQuestion) ==
           modMsgBox::AnsYes;
}
}

namespace SmsLink {
void SetStarter(Starter s) { s_starter = std::move(s); }

void Install()
{
    modSMSLink::SetSender([](fpSpread* sp, int markCol, int nameCol, int numberCol, bool fax) {
        return TransFromSpread(sp, markCol, nameCol, numberCol, fax);
    });
    modSMSLink::SetSingleSender([](const QString& number, const QString& name, bool fax, const QString& message) {
        return TransSMS(number, name, fax, message);
    });
}

QString FindSenderFolder(bool fax)
{
    const QString file = programFile(fax);
    if (QFileInfo::exists(AppEnv::AppPath() + QLatin1Char('/') + file))
        return AppEnv::AppPath();
    QString folder = VbSettings::GetSetting(settingsApp(fax), QStringLiteral("환경설정"), QStringLiteral("AppPath"));
    if (folder.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("문자전송 실행파일을 찾을 수 없습니다."));
        return {};
    }
    folder = QDir::fromNativeSeparators(folder);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!QFileInfo::exists(folder + QLatin1Char('/') + file)) {
        modMsgBox::MsgInfo(QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.\r\n파일명:") + folder + QLatin1Char('/') + file +
                           QStringLiteral("\r\n노르할소프트 홈페이지에서 문자전송 프로그램을 다운받아 설치하세요."));
        return {};
    }
    return folder;
}

QString StartParameter(const QString& numberFile, const QString& messageFile)
{
    if (!numberFile.isEmpty())
        return messageFile.isEmpty() ? numberFile : numberFile + QLatin1Char(';') + messageFile;
    return messageFile.isEmpty() ? QStringLiteral("0") : QStringLiteral(" ") + messageFile;
}

bool TransSMS(const QString& number, const QString& name, bool fax, const QString& message)
{
    const QString folder = FindSenderFolder(fax);
    if (folder.isEmpty())
        return false;
    QString numberFile, messageFile;
    if (number.trimmed().isEmpty()) {
        if (!askWithoutNumbers(QStringLiteral("전화번호가 입력되지 않았습니다."), fax))
            return false;
    } else {
        const QString path = folder + QLatin1Char('/') + kNumberFile;
        if (writeFile(path, stripped(name, false) + QLatin1Char(',') + number + QStringLiteral("\r\n"), "TransSMS"))
            numberFile = path;
    }
    if (!message.isEmpty()) {
        const QString path = folder + QLatin1Char('/') + kMessageFile;
        if (writeFile(path, message + QStringLiteral("\r\n"), "TransSMS"))
            messageFile = path;
    }
    return start(folder, fax, StartParameter(numberFile, messageFile));
}

bool TransFromSpread(fpSpread* sp, int markCol, int nameCol, int numberCol, bool fax)
{
    if (fax) {
        modMsgBox::MsgInfo(QStringLiteral("팩스,음성은 현재 지원하지 않은 기능입니다."));
        return false;
    }
    const QString folder = FindSenderFolder(false);
    if (folder.isEmpty())
        return false;
    bool marked = false;
    for (int r = 1; sp && r <= sp->MaxRows() && !marked; ++r)
        marked = modWinApi::GetCellText(sp, markCol, r) == QLatin1String("1");
    QString numberFile;
    if (!marked) {
        if (!askWithoutNumbers(QStringLiteral("전송할 자료를 선택하지 않았습니다."), false))
            return false;
    } else {
        const QString path = folder + QLatin1Char('/') + kNumberFile;
        if (!CreateTelListFile(sp, path, markCol, nameCol, numberCol)) {
            // A cancelled hand-off starts nothing; a half-written list is not left behind.
            QFile::remove(path);
            return false;
        }
        numberFile = path;
    }
    return start(folder, false, StartParameter(numberFile, {}));
}

bool CreateTelListFile(fpSpread* sp, const QString& path, int markCol, int nameCol, int numberCol)
{
    QFile::remove(path);
    QStringList lines;
    QSet<QString> listed;
    bool check = true, ask = true;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        if (modWinApi::GetCellText(sp, markCol, r) != QLatin1String("1"))
            continue;
        QString rest = modWinApi::GetCellText(sp, numberCol, r);
        const QString name = stripped(modWinApi::GetCellText(sp, nameCol, r), true);
        while (!rest.isEmpty()) {
            QString number;
            const int comma = rest.indexOf(QLatin1Char(','));
            if (comma <= 0) {
                number = rest;
                rest.clear();
            } else {
                number = rest.left(comma).trimmed();
                rest = rest.mid(comma + 1).trimmed();
            }
            const QString line = name + QLatin1Char(',') + number;
            if (!check) {
                lines << line;
                continue;
            }
            if (!listed.contains(number.trimmed())) {
                listed.insert(number.trimmed());
                lines << line;
                continue;
            }
            if (!ask)
                continue;
            const int answer = modMsgBox::MsgButtons(
                QStringLiteral("\r\n선택한 고객중에 핸드폰 번호가 중복 되어 있는 고객이 있습니다.  \r\n\r\n"
                               "  - 중복 제거 하시겠으면 [예]\r\n\r\n  - 중복 전송 하시겠으면 [아니요]\r\n\r\n"
                               "  - 전송 취소 하시겠으면 [취소]\r\n\r\n를 선택 하세요.\r\n"));
            if (answer == modMsgBox::AnsYes) {
                ask = false;
            } else if (answer == modMsgBox::AnsNo) {
                lines << line;
                check = false;
            } else {
                return false;
            }
        }
    }
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return writeFile(path, text, "CreateTelListFile");
}
}
