// The print engine: its coordinate systems, text operations, lines, the
// preview rules, printers by name and the PDF a job becomes without one.
#include "PrintTestUtil.h"

#include "core/util/AppEnv.h"
#include "print/PrnFonts.h"
#include "print/PrnPagePicture.h"
#include "print/PrnPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

using namespace modVBPrint;

namespace {
// Tests that start a job, draw through the modVBPrint functions and read the recorded items back
// in inches. The job's font, position, origin, scale mode and draw style are shared state that
// carries over from call to call, so the order of the calls within a test is part of what is
// checked. The fixture resets the job after each test; the plain TEST cases below do it
// themselves.
class Engine : public RecordedPrintTest {};

// Measured in the font and unit of the running job, so an inch job has to be started before it is
// called.
double lineHeightInch()
{
    return PrnTextHeight(QStringLiteral("가"));
}
}

TEST_F(Engine, GridRowsAndColumnsStartFromTheOrigin)
{
    StartInches(1.0, 0.5);
    // A row is 1/6 inch and a column 1/15 inch, both counted from the origin: x is 1.0 + 15/15 =
    // 2.0 and y is 0.5 + 3/6 = 1.0.
    PrintText(3, 15, QStringLiteral("A"));
    PrnRecorder::Item t = LastText();
    EXPECT_TRUE(Near(t.TopLeftInch().x(), 2.0)) << t.TopLeftInch().x();
    EXPECT_TRUE(Near(t.TopLeftInch().y(), 1.0)) << t.TopLeftInch().y();

    // Row 0: only x moves; y is one text line below the previous text.
    PrintText(0, 5, QStringLiteral("B"));
    t = LastText();
    EXPECT_TRUE(Near(t.TopLeftInch().x(), 1.0 + 5.0 / 15));
    EXPECT_TRUE(Near(t.TopLeftInch().y(), 1.0 + lineHeightInch()));

    // Column 0: y moves, x stays at the target's left edge, not the origin.
    PrintText(4, 0, QStringLiteral("C"));
    t = LastText();
    EXPECT_TRUE(Near(t.TopLeftInch().x(), 0.0));
    EXPECT_TRUE(Near(t.TopLeftInch().y(), 0.5 + 4.0 / 6));

    // Row 0 and column 0: the current position.
    PrintText(0, 0, QStringLiteral("D"));
    t = LastText();
    EXPECT_TRUE(Near(t.TopLeftInch().x(), 0.0));
    EXPECT_TRUE(Near(t.TopLeftInch().y(), 0.5 + 4.0 / 6 + lineHeightInch()));
}

TEST_F(Engine, JobDefaultsAndFontNamesStay)
{
    StartInches();
    PrintText(1, 1, QStringLiteral("기본"));
    PrnRecorder::Item t = LastText();
    EXPECT_EQ(t.font.family(), QStringLiteral("NanumGothicCoding"));
    EXPECT_DOUBLE_EQ(t.font.pointSizeF(), 9);
    EXPECT_FALSE(t.font.bold());
    EXPECT_EQ(t.color, QColor(Qt::black));

    // Colours are given with red in the lowest byte, so 0x0000FF is red. The font name asked for
    // is replaced by an installed family, NanumGothic.
    PrintText_abs(1, 1, QStringLiteral("굴림"), 0x0000FF, 12, true, QStringLiteral("굴림"));
    t = LastText();
    EXPECT_EQ(t.font.family(), QStringLiteral("NanumGothic"));
    EXPECT_TRUE(t.font.bold());
    EXPECT_EQ(t.color, QColor(255, 0, 0));
    // The name stays for later text until another is given or the next job.
    PrintText(2, 2, QStringLiteral("다음"), 0, false);
    EXPECT_EQ(LastText().font.family(), QStringLiteral("NanumGothic"));
    // A new job drops the name that had stayed in force and goes back to the default font.
    StartInches();
    PrintText(2, 2, QStringLiteral("새 작업"));
    EXPECT_EQ(LastText().font.family(), QStringLiteral("NanumGothicCoding"));
}

TEST_F(Engine, HangulIsTwoColumnsOfTheFixedPitchFont)
{
    StartInches();
    const double a = PrnTextWidth(QStringLiteral("A")), ga = PrnTextWidth(QStringLiteral("가"));
    EXPECT_GT(a, 0);
    EXPECT_NEAR(ga, 2 * a, 1e-4);
    // Three Hangul characters at two columns each and three Latin letters at one make nine
    // columns.
    EXPECT_NEAR(PrnTextWidth(QStringLiteral("가나다abc")), 9 * a, 1e-4);
    EXPECT_EQ(PrnTextWidth(QString()), 0);
    EXPECT_EQ(PrnTextHeight(QString()), 0);
}

TEST_F(Engine, BackslashPrintsAsAOneColumnWonSign)
{
    StartInches();
    PrintText_abs(1, 1, QStringLiteral("\\1,000"));
    // The recorded text keeps the backslash. The won sign appears only when the text is drawn, and
    // the width is counted as six columns for six characters.
    EXPECT_EQ(LastText().text, QStringLiteral("\\1,000"));
    const double column = PrnTextWidth(QStringLiteral("1"));
    EXPECT_NEAR(PrnTextWidth(QStringLiteral("\\1,000")), 6 * column, 1e-4);

    // What reaches the device: a won sign squeezed into one column, then the digits.
    QPicture pic;
    {
        QPainter p(&pic);
        PrnFonts::DrawText(p, QPointF(10, 10), QStringLiteral("\\1,000"), PrnFonts::Font(QStringLiteral("굴림체"), 9, false));
    }
    // Built at the picture's own resolution, so that positions and font metrics can be compared
    // without scaling.
    PrnRecorder played(pic.logicalDpiX());
    {
        QPainter p(&played);
        pic.play(&p);
    }
    const auto runs = played.Texts(1);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, QString(QChar(PrnFonts::WonSign)));
    EXPECT_TRUE(runs[0].scaled);
    EXPECT_EQ(runs[1].text, QStringLiteral("1,000"));
    const QFontMetricsF m(PrnFonts::Font(QStringLiteral("굴림체"), 9, false), &played);
    // The digits start exactly one digit's width after the sign, which is what keeps figures
    // aligned in their columns.
    EXPECT_NEAR(runs[1].baseline.x() - runs[0].baseline.x(), m.horizontalAdvance(QLatin1Char('1')), 0.01);
}

TEST_F(Engine, AlignedAbsoluteTextEndsOrCentresOnX)
{
    StartInches(0.5, 0.5);
    const double w = PrnTextWidth(QStringLiteral("합계금액"));
    // Alignment 2 ends the text at x and 1 centres it there. With the origin at 0.5, x is 3.5, so
    // the left edge is 3.5 - w or 3.5 - w/2.
    PrintText_abs(3, 1, QStringLiteral("합계금액"), 0, 0, false, {}, 2);
    EXPECT_TRUE(Near(LastText().TopLeftInch().x(), 3.5 - w));
    PrintText_abs(3, 1, QStringLiteral("합계금액"), 0, 0, false, {}, 1);
    EXPECT_TRUE(Near(LastText().TopLeftInch().x(), 3.5 - w / 2));
    EXPECT_TRUE(Near(LastText().TopLeftInch().y(), 1.5));
}

TEST_F(Engine, LinesBoxesAndPoints)
{
    StartInches(1, 1);
    // With -1 for both end coordinates there is no second point, and a dot is drawn at 1 + 0.5 =
    // 1.5.
    PrintLine_abs(0.5, 0.5, -1, -1, 3, 0, true, 0, false);
    auto els = Elements(rec);
    ASSERT_EQ(els.size(), 1);
    EXPECT_EQ(els[0].kind, PrnRecorder::Item::Point);
    EXPECT_TRUE(Near(els[0].LineInch().x1(), 1.5));

    // Grid lines run through the middle of their cells.
    PrintLine(2, 3, 2, 33, 2, 0xFF0000, false);
    els = Elements(rec);
    ASSERT_EQ(els.size(), 2);
    const QLineF l = els[1].LineInch();
    EXPECT_TRUE(Near(l.y1(), 1 + 2.5 / 6));
    EXPECT_TRUE(Near(l.x1(), 1 + 3.5 / 15));
    EXPECT_TRUE(Near(l.x2(), 1 + 33.5 / 15));
    EXPECT_EQ(els[1].color, QColor(0, 0, 255));
    // Line widths count in 1/600 inch and are converted to the device's dots.
    EXPECT_NEAR(els[1].penWidth, 2 * rec.Dpi() / 600, 1e-6);

    // With the line flag false the two points are corners of a box. Its right edge is 1 + 2 = 3
    // inches.
    PrintLine_abs(0, 0, 2, 1, 1, 0, false, 0, true);
    const auto filled = Elements(rec).last();
    EXPECT_EQ(filled.kind, PrnRecorder::Item::Rect);
    EXPECT_TRUE(filled.filled);
    EXPECT_TRUE(Near(filled.RectInch().right(), 3));

    // The draw style stays for later lines.
    PrintLine_abs(0, 0, 1, 0, 1, 0, true, 1, false);
    PrintFormLine(0, 0, 1, 0, 1, 0, true, 0);
    // No style is given here, so the line takes the solid style set by the form line before it and
    // not the earlier dashes.
    PrintLine(1, 1, 1, 5);
    els = Elements(rec);
    EXPECT_EQ(els[els.size() - 3].penStyle, Qt::DashLine);
    EXPECT_EQ(els[els.size() - 2].penStyle, Qt::SolidLine);
    EXPECT_EQ(els.last().penStyle, Qt::SolidLine);
}

TEST_F(Engine, PageCoordinatesIgnoreTheOrigin)
{
    StartInches(2, 2);
    // With the origin at 2, 2 an ordinary absolute text would land at 3, 3; form text and form
    // lines stay at the page position given.
    PrintFormText(1, 1, QStringLiteral("양식"), 0xFF0000, 10, true);
    EXPECT_TRUE(Near(LastText().TopLeftInch().x(), 1));
    EXPECT_TRUE(Near(LastText().TopLeftInch().y(), 1));
    EXPECT_TRUE(LastText().font.bold());
    PrintFormLine(1, 1, 3, 2, 5, 0, false, 0);
    const QRectF r = ElementInch(Elements(rec).last());
    EXPECT_TRUE(Near(r.left(), 1) && Near(r.top(), 1) && Near(r.right(), 3) && Near(r.bottom(), 2));
}

TEST_F(Engine, MultiLineTextWrapsByBytesAndKeepsEmptyParagraphs)
{
    StartInches();
    // Lines of a multi-line text are spaced at 1.1 times the text height.
    const double h = 1.1 * lineHeightInch();
    // The empty paragraph draws nothing but still takes up a line, so B stands two line steps
    // below A.
    PrintMultiLine_abs(1, 1, QStringLiteral("A\r\n\r\nB"), 0, 0);
    auto t = Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(Near(t[0].TopLeftInch().y(), 1));
    EXPECT_TRUE(Near(t[1].TopLeftInch().y(), 1 + 2 * h));

    rec.Clear();
    // The limit of 1 stops after the first line, so B is not printed.
    PrintMultiLine_abs(1, 1, QStringLiteral("A\r\n\r\nB"), 1, 0);
    ASSERT_EQ(Texts().size(), 1);

    // Six bytes a line: Korean characters are never cut; blanks cut from
    // a line's end lead the next one.
    rec.Clear();
    // Hangul counts as two bytes and a blank as one. The first line is full at 6 bytes; the second
    // holds 2 + 1 + 2 = 5, and one more character would make 7.
    PrintMultiLine_abs(1, 1, QStringLiteral("가나다라 마바"), 0, 6);
    t = Texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].text, QStringLiteral("가나다"));
    EXPECT_EQ(t[1].text, QStringLiteral("라 마"));
    EXPECT_EQ(t[2].text, QStringLiteral("바"));
    EXPECT_TRUE(Near(t[2].TopLeftInch().y(), 1 + 2 * h));

    rec.Clear();
    PrintMultiLine_abs(1, 1, QString(), 0, 0);
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(Engine, FitAndTwoLineTextsSplitWithoutCuttingHangul)
{
    StartInches();
    // Ten bytes do not fit in 6, so the text is split and the two lines are set 0.2 inch above and
    // below the given position of 2. A text that fits stands at 2 itself.
    PrintFitText_abs(QStringLiteral("가나다라마"), 6, 2, 1, false, 0, 0);
    auto t = Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].text, QStringLiteral("가나다"));
    EXPECT_TRUE(Near(t[0].TopLeftInch().y(), 1.8));
    EXPECT_TRUE(Near(t[1].TopLeftInch().y(), 2.2));

    rec.Clear();
    PrintFitText_abs(QStringLiteral("가나"), 6, 2, 1, false, 0, 0);
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Near(Texts()[0].TopLeftInch().y(), 2));

    // A width: as many bytes as fit at the text's own width per byte.
    rec.Clear();
    // Room for 8.5 bytes holds 8 whole ones, which is four Hangul characters. The width decides
    // here, since the 12 bytes are well within the limit of 40.
    const double perByte = PrnTextWidth(QStringLiteral("A"));
    PrintFitText_abs(QStringLiteral("가나다라마바"), 40, 2, 1, false, 0, perByte * 8.5);
    t = Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].text, QStringLiteral("가나다라"));
    EXPECT_EQ(t[1].text, QStringLiteral("마바"));

    rec.Clear();
    // Eight bytes against a limit of 4 give two lines, at rows 9.7 and 10.7. A text that fits is
    // printed once, at row 10.2.
    PrintText2Line(QStringLiteral("가나다라"), 4, 10, 2);
    t = Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(Near(t[0].TopLeftInch().y(), (10 - 0.3) / 6));
    EXPECT_TRUE(Near(t[1].TopLeftInch().y(), (10 + 0.7) / 6));
    rec.Clear();
    PrintText2Line(QStringLiteral("가나"), 4, 10, 2);
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Near(Texts()[0].TopLeftInch().y(), 10.2 / 6));

    rec.Clear();
    // Only two of the three paragraphs are printed; the rest is dropped at the line limit.
    PrintTextLines(QStringLiteral("하나\r\n둘\r\n셋"), 6, 3, 2);
    t = Texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(Near(t[1].TopLeftInch().y() - t[0].TopLeftInch().y(), 1.1 * lineHeightInch()));
}

TEST_F(Engine, ScaleModesAndPages)
{
    modVBPrint::PrnInit(nullptr, {}, 1, 1, 1, 7);  // centimetres
    // The origin counts in the job's unit: 1 + 1 = 2 cm across and 1 + 2 = 3 cm down, divided by
    // 2.54 for inches.
    PrintText_abs(1, 2, QStringLiteral("cm"));
    EXPECT_TRUE(Near(LastText().TopLeftInch().x(), 2 / 2.54));
    EXPECT_TRUE(Near(LastText().TopLeftInch().y(), 3 / 2.54));
    // Returns the mode that was in force, which lets a caller put it back afterwards.
    EXPECT_EQ(PrnSetScaleMode(5), 7);
    // The origin is not converted: 1 now means an inch.
    PrintText_abs(0, 0, QStringLiteral("in"));
    EXPECT_TRUE(Near(LastText().TopLeftInch().x(), 1));
    EXPECT_EQ(g_nPrnPage, 1);
    PrnNewPage();
    EXPECT_EQ(g_nPrnPage, 2);
    PrintText(1, 1, QStringLiteral("둘째 쪽"));
    EXPECT_EQ(LastText().page, 2);
    EXPECT_TRUE(PrnEndDoc());
}

TEST(EnginePreview, OnlyPageOneNoBoldAndHalfWidths)
{
    EXPECT_EQ(PreviewWidth(1), 1);
    EXPECT_EQ(PreviewWidth(2), 1);
    EXPECT_EQ(PreviewWidth(3), 2);
    // Half of the width, rounded to a whole number with ties going to the even one, and at least
    // 1: 1.5 and 2.5 both give 2, while 3.5 gives 4.
    EXPECT_EQ(PreviewWidth(5), 2);
    EXPECT_EQ(PreviewWidth(7), 4);

    PrnPagePicture pic;
    // A target makes this a preview job, even though a printer name is given as well.
    PrnInit(pic.Target(), QStringLiteral("어떤프린터"), 0, 0, 1, 5);
    EXPECT_EQ(g_bPrnToPrinter, 0);
    PrintText_abs(1, 1, QStringLiteral("굵게"), 0, 10, true);
    PrintLine_abs(1, 2, 5, -1, 5, 0, true, 0, false);
    // The page number still goes on to 2, but the text, line, barcode and picture that follow must
    // leave no trace in the preview.
    PrnNewPage();
    PrintText_abs(1, 3, QStringLiteral("둘째 쪽"));
    PrintLine_abs(1, 4, 5, -1, 5, 0, true, 0, false);
    PrintBCode_abs(10, 10, 40, 10, QStringLiteral("8801"));
    PrintPicture_abs(QImage(10, 10, QImage::Format_RGB32), 1, 1, 1, 1);
    EXPECT_EQ(g_nPrnPage, 2);

    // Uses the picture's resolution, so the pen width reads back unscaled: a width of 5 becomes 2.
    PrnRecorder rec(PrnPagePicture::Dpi());
    {
        QPainter p(&rec);
        pic.Play(p);
    }
    const auto texts = rec.Texts(1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("굵게"));
    EXPECT_FALSE(texts[0].font.bold());
    const auto lines = Elements(rec);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0].penWidth, 2, 1e-6);
    EXPECT_TRUE(rec.Items(1, PrnRecorder::Item::Image).isEmpty());

    // A preview job leaves the printers alone.
    const QString before = PrnPrinters::Current();
    PrnRestorePrinter();
    EXPECT_EQ(PrnPrinters::Current(), before);
    // This test has no fixture to clean up the shared job state, so it does so itself.
    ResetJob();
}

TEST_F(Engine, PrintersByExactNameAndBackAfterTheJob)
{
    PrnPrinters::SetListForTests({QStringLiteral("Laser"), QStringLiteral("laser2"), QStringLiteral("Label")},
                                 QStringLiteral("Laser"));
    // Switching to another printer remembers the one in use, so that PrnRestorePrinter can go back
    // to it and then clear the name.
    PrnInit(nullptr, QStringLiteral("Label"), 0, 0, 3, 5);
    EXPECT_EQ(lastDevice, QStringLiteral("Label"));
    EXPECT_EQ(lastCopies, 3);
    EXPECT_EQ(g_sPrnPrevDevice, QStringLiteral("Laser"));
    PrnEndDoc();
    PrnRestorePrinter();
    EXPECT_EQ(PrnPrinters::Current(), QStringLiteral("Laser"));
    EXPECT_TRUE(g_sPrnPrevDevice.isEmpty());

    // Case counts; a name not installed prints on the current printer.
    PrnInit(nullptr, QStringLiteral("LABEL"), 0, 0, 1, 5);
    EXPECT_EQ(lastDevice, QStringLiteral("Laser"));
    PrnEndDoc();
    PrnRestorePrinter();
    EXPECT_EQ(PrnPrinters::Current(), QStringLiteral("Laser"));

    // Without a printer name nothing is switched, so there is no previous device to remember.
    PrnInit(nullptr, {}, 0, 0, 1, 5);
    EXPECT_TRUE(g_sPrnPrevDevice.isEmpty());
}

TEST_F(Engine, BarcodeInMillimetresFromTheOrigin)
{
    StartInches(1, 1);  // the origin is 25.4 mm, 25.4 mm
    // In millimetres the left edge is 25.4 + 10 = 35.4 and the top 25.4 + 5 = 30.4. A width of 40
    // and a height of 12 take the bars to 75.4 and 42.4.
    PrintBCode_abs(10, 5, 40, 12, QStringLiteral("8801234567"));
    const auto bars = rec.Items(1, PrnRecorder::Item::Rect);
    ASSERT_GT(bars.size(), 10);
    // The bars are joined into one rectangle, because the size asked for applies to the whole code
    // and not to a single bar.
    QRectF all;
    for (const auto& b : bars) {
        EXPECT_TRUE(b.filled);
        all = all.isNull() ? b.RectInch() : all.united(b.RectInch());
    }
    EXPECT_TRUE(Near(all.left() * 25.4, 35.4, 0.05)) << all.left() * 25.4;
    EXPECT_TRUE(Near(all.top() * 25.4, 30.4, 0.05));
    EXPECT_TRUE(Near(all.right() * 25.4, 75.4, 0.05)) << all.right() * 25.4;
    EXPECT_TRUE(Near(all.bottom() * 25.4, 42.4, 0.05));
    // The scale mode comes back.
    EXPECT_EQ(PrnSetScaleMode(5), 5);

    TestEnv::Clear();
    // Hangul cannot be encoded as a barcode; the failure ends in a message that carries the
    // function's name.
    PrintBCode_abs(10, 5, 40, 12, QStringLiteral("한글코드"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("PrintBCode_abs")));
}

TEST(EngineNoPrinter, PrintsToAPdfAndSaysWhere)
{
    PrnPrinters::SetListForTests({}, {});
    // With no printer installed, even a job for a named printer goes to a PDF file.
    PrnInit(nullptr, QStringLiteral("없는프린터"), 0, 0, 1, 5);
    PrintText(1, 1, QStringLiteral("프린터 없음"));
    // Cleared just before the job ends, so the box holding the file's path must come from
    // PrnEndDoc.
    TestEnv::Clear();
    ASSERT_TRUE(PrnEndDoc());
    const QString file = PrnLastOutput();
    EXPECT_TRUE(file.startsWith(AppEnv::AppFile(QStringLiteral("PrintOut/")))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".pdf")));
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_TRUE(TestEnv::HasBox(file));
    PrnRestorePrinter();
    ResetJob();
}

// The rule every form's values go through: a value that stands inside its
// box prints where its layout puts it; a longer figure shrinks into the box
// with every digit; a long name shrinks, and is cut only at the smallest
// size; always one line, clear of the box's edges.
TEST_F(Engine, AValueStaysInsideItsBoxWhereItStandsOrSmaller)
{
    enum Outcome { AsPlaced, Smaller, Cut };
    const struct Case {
        const char* text;
        double col, box1, box2;
        Outcome outcome;
    } cases[] = {
        {"    12,000", 10, 9, 30, AsPlaced},          // padded, inside: as placed, blanks and all
        {"12,000", 10, 9, 30, AsPlaced},
        {"     1,192,170", 97, 101.25, 116.25, AsPlaced},  // blanks before the box: its words are inside
        {"  1,192,170,000", 97, 101.25, 116.25, Smaller},   // its words past the box's right edge
        {"1,234,567,890,123", 10, 9, 20, Smaller},     // a figure: smaller, every digit
        {"모나미볼펜153(0.7mm 흑) 외 1건", 17, 15.9, 46.9, Smaller},
        {"가나다라마바사아자차카타파하가나다라마바사아자차카타파하", 10, 9, 20, Cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rec.Clear();
        // Each case gets a fresh job, so a font size left by the case before cannot affect it.
        StartInches();
        PrnSetFont(10, 0);
        const QString text = QString::fromUtf8(c.text);
        PrintTextInBox(3, c.col, text, c.box1, c.box2);
        const auto texts = rec.Texts(1);
        ASSERT_EQ(texts.size(), 1) << "one line";
        const PrnRecorder::Item& t = texts.first();
        const QFontMetricsF m(t.font, &rec);
        // The metrics are taken on the recorder and count its dots, so the advance is divided by
        // its resolution to get inches.
        const double left = t.TopLeftInch().x(), right = left + m.horizontalAdvance(t.text) / rec.Dpi();
        if (c.outcome == AsPlaced) {
            EXPECT_EQ(t.text, text);
            EXPECT_TRUE(Near(left, c.col / 15));
            EXPECT_TRUE(Near(t.TopLeftInch().y(), 0.5));
            EXPECT_EQ(t.font.pointSizeF(), 10);
            continue;
        }
        // A text that had to be fitted keeps at least 0.015 inch clear of both edges of the box.
        EXPECT_GE(left, c.box1 / 15 + 0.015);
        EXPECT_LE(right, c.box2 / 15 - 0.015);
        if (c.outcome == Smaller) {
            // The padding blanks are dropped when a text is fitted, but every other character is
            // kept.
            EXPECT_EQ(t.text, text.trimmed());
            EXPECT_LT(t.font.pointSizeF(), 10);
            EXPECT_GE(t.font.pointSizeF(), kFitMinSize);
        } else {
            // A cut text is a shorter beginning of the original, and is allowed only once the
            // smallest size has been reached.
            EXPECT_TRUE(text.startsWith(t.text));
            EXPECT_LT(t.text.size(), text.size());
            EXPECT_EQ(t.font.pointSizeF(), kFitMinSize);
        }
        // The size the layout asked is in force afterwards.
        EXPECT_EQ(g_oPrnTarget->FontSize, 10);
    }
}

// A figure right-aligned in the bytes a pre-printed form reserves: the
// padded text where it fits, shrunk into the width (never cut) where not.
TEST_F(Engine, AFigureInItsReservedBytesIsNeverCut)
{
    EXPECT_EQ(PadLeft(QStringLiteral("1,234"), 8), QStringLiteral("   1,234"));
    // The padding counts bytes, not characters: two Hangul characters are 4 bytes and get two
    // blanks to reach 6. A text that is already longer comes back whole.
    EXPECT_EQ(PadLeft(QStringLiteral("가나"), 6), QStringLiteral("  가나"));
    EXPECT_EQ(PadLeft(QStringLiteral("1,234,567,890"), 5), QStringLiteral("1,234,567,890"));

    StartInches();
    PrnSetFont(10, 0);
    // Five characters in ten reserved bytes get five blanks in front, and the padded text starts
    // at column 20.
    PrintTextInBytes(4, 20, 10, QStringLiteral("1,000"));
    EXPECT_EQ(LastText().text, QStringLiteral("     1,000"));
    EXPECT_TRUE(Near(LastText().TopLeftInch().x(), 20.0 / 15));
    // Fourteen characters do not fit in ten bytes, so the figure is printed smaller, without
    // padding and with every digit.
    PrintTextInBytes(5, 20, 10, QStringLiteral("12,345,678,901"));
    const PrnRecorder::Item t = LastText();
    EXPECT_EQ(t.text, QStringLiteral("12,345,678,901"));
    const double right = t.TopLeftInch().x() + QFontMetricsF(t.font, &rec).horizontalAdvance(t.text) / rec.Dpi();
    EXPECT_GE(t.TopLeftInch().x(), 20.0 / 15 - 0.002);
    // ByteColumns turns the ten reserved bytes into grid columns, which gives the right edge the
    // figure may not pass.
    EXPECT_LE(right, (20 + ByteColumns(10)) / 15 + 0.002);
}
