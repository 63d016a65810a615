#include "palette/MainDialog.h"

#include "host/HostFunctions.h"
#include "palette/OpeningPosition.h"
#include "palette/Resource.h"
#include "platform/Desktop.h"
#include "platform/Windows.h"
#include "plugin/Orvinel.h"

namespace {

void ActivateHostWindow() { ActivateWindow(host.MQ_GetWindowHandle()); }

}  // namespace

bool CMainDlg::Create(MQWindow owner) {
  if (!CreateFromResource(OwnModule(), IDD_PALETTE, owner)) {
    return false;
  }
  SetWindowPos(static_cast<HWND>(window()), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  return true;
}

void CMainDlg::Show(bool visible) {
  if (window() != nullptr) {
    ShowWindow(static_cast<HWND>(window()), visible ? SW_SHOW : SW_HIDE);
  }
}

void CMainDlg::MarkMode(bool moveMode) {
  HWND dialog = static_cast<HWND>(window());
  if (dialog == nullptr) {
    return;
  }
  SendMessageA(GetDlgItem(dialog, IDC_MOVE), BM_SETCHECK, moveMode ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(GetDlgItem(dialog, IDC_DRAW), BM_SETCHECK, moveMode ? BST_UNCHECKED : BST_CHECKED, 0);
}

void CMainDlg::StorePosition() {
  RECT rect;
  if (window() != nullptr && GetWindowRect(static_cast<HWND>(window()), &rect) != FALSE) {
    tool_.TakePaletteReport({PalettePosition{rect.left, rect.top}, {}});
  }
}

void CMainDlg::RequestSwitch(bool (Orvinel::*operation)(MQDocument doc)) {
  tool_.RunWithCurrentDocument(operation);
}

bool CMainDlg::HandleMessage(unsigned int message, uintptr_t wParam, intptr_t /*lParam*/, intptr_t& result) {
  HWND dialog = static_cast<HWND>(window());
  RECT rect;
  switch (message) {
    case WM_INITDIALOG:
      // The saved position replaces the centred one of the resource, unless the window would be off every
      // screen there; the position it opens at is the one kept (a move to where it is sends no WM_MOVE).
      if (GetWindowRect(dialog, &rect) != FALSE) {
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        PalettePosition at =
            OpeningPosition(PalettePosition{tool_.winPosX, tool_.winPosY}, width, height, MonitorWorkAreas());
        tool_.TakePaletteReport({at, {}});
        MoveWindow(dialog, at.x, at.y, width, height, TRUE);
      }
      // A new window shows the tool's state, which may be older than the window.
      MarkMode(tool_.moveMode);
      SendMessageA(GetDlgItem(dialog, IDC_FACE), BM_SETCHECK,
                   tool_.draw.faceOption == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
      result = 1;
      return true;
    case WM_MOVE:
      ActivateHostWindow();
      StorePosition();
      result = 1;
      return true;
    case WM_COMMAND:
      // Any notification of these controls counts.
      switch (LOWORD(wParam)) {
        case IDC_MOVE:
          ActivateHostWindow();
          RequestSwitch(&Orvinel::SwitchToMove);
          result = 0;
          return true;
        case IDC_DRAW:
          ActivateHostWindow();
          RequestSwitch(&Orvinel::SwitchToDraw);
          result = 0;
          return true;
        case IDC_FACE:
          tool_.TakePaletteReport(
              {{}, SendMessageA(GetDlgItem(dialog, IDC_FACE), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0});
          ActivateHostWindow();
          result = 0;
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}
