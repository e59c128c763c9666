#pragma once
// The print preview ("미리보기"): shows page 1 of a print job and tells the
// caller whether the user chose to print. The caller loads it, starts the
// job on its page picture, draws, shows it modally, reads PrnOK and
// unloads it; then, when PrnOK is true, it prints the job on the printer.
//
//   auto* pv = new FrmPrintPreview; pv->Load();
//   modVBPrint::PrnInit(pv->picPaper()->Target(), "", 0, 0, 1, 5);
//   ... draw ...
//   pv->ShowModal();
//   const bool print = pv->PrnOK();
//   pv->Unload();
#include "print/PreviewMail.h"
#include "ui/grid/TaskForm.h"

class PrnPagePicture;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

class FrmPrintPreview : public TaskForm, public PreviewMail::Preview {
    Q_OBJECT
public:
    explicit FrmPrintPreview(QWidget* parent = nullptr);

    bool PrnOK() const { return m_prnOK; }
    // The answer of the last preview, readable after the window has gone.
    static bool LastPrnOK() { return s_lastPrnOK; }
    // zDelta above 0 scrolls one step up, below 0 one step down.
    void MouseWheel(int fwKeys, int zDelta, int xPos, int yPos);

    PrnPagePicture* picPaper() const { return m_paper; }
    QScrollBar* VScroll1() const { return m_scroll; }
    QPushButton* btnPrint() const override { return m_print; }
    QPushButton* btnClose() const { return m_close; }
    QPushButton* btnSendMail() const override { return m_mail; }
    // "메일전송 &S": page 1 as a picture, the e-mail service login, then the preview closes.
    void btnSendMail_Click();
    QFrame* picBoard() const { return m_board; }

    void StepUp();
    void StepDown();

    // Page picture size in twips.
    static constexpr double PageWidth = 11880, PageHeight = 17280;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void scrolled(int value);
    void print();
    QFrame* m_top;
    QFrame* m_list;
    QFrame* m_board;
    PrnPagePicture* m_paper;
    QScrollBar* m_scroll;
    QPushButton* m_print;
    QPushButton* m_close;
    QPushButton* m_mail;
    QLabel* m_note1;
    QLabel* m_note2;
    bool m_prnOK = false;
    static inline bool s_lastPrnOK = false;
};
