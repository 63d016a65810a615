#include "palette/MainDialog.h"

// Placeholder until this phase is built: answers as an idle tool.
CMainDlg::CMainDlg(Orvinel& tool) : tool_(tool) {}
CMainDlg::~CMainDlg() = default;
bool CMainDlg::Create(MQWindow) { return false; }
void CMainDlg::Show(bool) {}
void CMainDlg::MarkMode(bool) {}
