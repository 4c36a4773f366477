#pragma once
// The restricted web browser "Kelvor ® Web Browser" (TWebKelvor): the maker's tab,
// nine browsing tabs held to the sites listed for the user (and those a supervisor
// types while it is open), and the user's stored e-mails. A user without the right
// "webacesso" sees only the e-mails. The rules are in common/WebRegras.h.
#include <QString>
#include <QTemporaryFile>
#include <array>

#include "common/WebRegras.h"
#include "common/gui/ui_Web.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class KvNavegador;
class QLabel;

class TWebKelvor : public TForm, public Ui::TWebKelvor {
  Q_OBJECT
public:
  // Enderecos: the tabs' home and current addresses, kept by the opener for the run.
  // The home button, not the form's Principal().
  using Ui::TWebKelvor::Principal;

  explicit TWebKelvor(EnderecosNavegador& Enderecos, QWidget* Owner = nullptr);
  ~TWebKelvor() override;

  void FormShow();
  void FormActivate();
  void FormClose(TCloseAction& Action);
  // Tab change or resize.
  void WebPageChange();
  // Goes to the address of the list in the active browsing tab.
  void AtivaPaginaClick();
  // Supervisors' keys in the address list: Enter adds the typed address and goes to
  // it, Esc closes the window. False: the key goes on to the list.
  bool KeyPress(int Tecla);
  void PrincipalClick();
  void SegurancaClick();
  // Shows the e-mail the list stands on.
  void Scroll();

  // The browsing tab shown (1 to 9), 0 on the maker's and the e-mail tabs.
  int AbaAtiva() const;
  KvNavegador* Navegador(int Aba) const;  // 0: the maker's tab
  QLabel* Recusa(int Aba) const;
  // The file the e-mail shown was written to.
  QString ArquivoEmail() const { return arquivoEmail_.fileName(); }

  KvNavegador* WebKelvorX = nullptr;
  KvNavegador* WebMail = nullptr;
  TZQuery Email;
  TDataSource DsEmail{&Email};
  ModoNavegador Modo;
  SitesPermitidos Sites;

private:
  void recusa(int Aba, const QUrl& Endereco);
  void abreEmails();
  void pintaEmail(const QRect& Rect, int DataCol, TColumn* Column, unsigned State);

  EnderecosNavegador& enderecos_;
  std::array<KvNavegador*, AbasNavegacao> paginas_{};
  QObject* filtroLista_ = nullptr;
  QTemporaryFile arquivoEmail_;
  QString fabricante_;
  bool ativado_ = false;
};

// Opens the browser, or brings up the one already open.
void AbreWebKelvor(EnderecosNavegador& Enderecos);
