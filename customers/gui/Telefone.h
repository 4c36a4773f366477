#pragma once
// The phone and e-mail book "Agenda " (TAgenda): one source at a time
// (customers, suppliers, employees, partners, potential customers, referrers,
// resellers) in a list with the selected entry's phones, address and e-mail,
// corrected in place within the user's rights; the partners' book; the owner
// of an e-mail. The rules are in customers/TelefoneRegras.h. Opened by
// AbreAgendaTelefone, modally, freed when closed.
#include <QString>

#include "customers/TelefoneRegras.h"
#include "customers/gui/ui_Telefone.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TAgenda : public TForm, public Ui::TAgenda {
  Q_OBJECT
public:
  explicit TAgenda(QWidget* owner = nullptr);

  TZQuery Lista;
  TDataSource DsLista{&Lista};
  TZQuery Indica;
  TDataSource DsIndica{&Indica};
  TZQuery Contat;
  TDataSource DsContat{&Contat};

  agenda::Fonte FonteAtual() const { return fonte_; }
  bool TemFonte() const { return temFonte_; }

  void FormShow();
  void DefineSource(agenda::Fonte F);
  void Scroll();
  void Pesquisa(QChar Tecla);
  void GravarClick();
  void BtIncluirClick();
  void BtExcluirClick();
  void BtSigaClick();

private:
  bool podeEditar();
  agenda::Fonte fonte_ = agenda::Fonte::Cliente;
  bool temFonte_ = false;
  bool direitoCliente_ = false, direitoFornec_ = false, direitoVendedor_ = false, direitoCliPot_ = false,
       direitoRevenda_ = false;
};

// The icon bar's "Agenda de telefone" and the organizer's "Telefone": the book
// centred on the screen, modal.
void AbreAgendaTelefone();
