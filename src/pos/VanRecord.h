#pragma once
// Building a fixed-width network record field by field, widths in code page
// 949 bytes. A value of the request that does not fit its field is never
// cut (a cut amount or approval number would be a different one): the
// record is refused and names the field.
//
//   VanRecord r;
//   r.Fixed("0200").Left(VanReq.TermNo, 8, "단말기번호").Right(VanReq.Amount, 12, "금액");
//   if (!r.Ok()) return r.Refuse();   // empty request, the reason set for the box
//   return r.Text();
#include <QString>

class VanRecord {
public:
    // A constant or a value the layer made itself, appended as it stands.
    VanRecord& Fixed(const QString& s);
    // A request value left-aligned in width bytes, filled on the right.
    VanRecord& Left(const QString& value, int width, const QString& label, const QString& fill = QStringLiteral(" "));
    // A request value right-aligned in width bytes, filled on the left.
    VanRecord& Right(const QString& value, int width, const QString& label, const QString& fill = QStringLiteral("0"));
    // n copies of a character.
    VanRecord& Repeat(QChar c, int n);

    bool Ok() const { return m_badLabel.isEmpty(); }
    const QString& Text() const { return m_text; }
    int Bytes() const;
    // Sets the reason of the refusal and answers the empty request.
    QString Refuse() const;
    // The refusal as one message ("... [금액] 최대 8자리"); empty when Ok.
    QString Reason() const;

    // The same test for a value outside a record: false, with the reason
    // set, when it is wider than width bytes.
    static bool Fits(const QString& value, int width, const QString& label);

private:
    void check(const QString& value, int width, const QString& label);
    QString m_text;
    QString m_badLabel;
    int m_badWidth = 0;
};
