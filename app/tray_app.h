#pragma once
#include "framework/app.h"
#include "hook/lumo_contract.h"

class CMainDlg;

// Start-up messages, shown as they stand.
#define MSG_ALREADY_RUNNING "ルーモは既に起動しています。"
#define MSG_NO_LAYERED "ご使用中のOSでは半透明化できません。終了します。"
#define MSG_NO_GET_LAYERED "ご使用中のOSではこのバージョンは使用できません。Windows2000版をご使用ください。終了します。"

class CTrayApp : public fw::CWinApp {
public:
    BOOL InitInstance() override;
    CMainDlg* MainDlg() const { return m_pMainDlg; }

private:
    HANDLE m_hMutex = nullptr;     // held until the process ends
    CMainDlg* m_pMainDlg = nullptr;  // never deleted: it lives as long as the process
};
