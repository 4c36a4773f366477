#pragma once
// The register of the companies of the group " Tabela de Empresas do Grupo"
// (TTabelaEmpresa): its rows, the checks before saving or deleting one and the
// rename carried into every table that names the company
// (app/TabEmpRegras.h).
#include "app/ui_TabEmp.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TTabelaEmpresa : public TForm, public Ui::TTabelaEmpresa {
  Q_OBJECT
public:
  explicit TTabelaEmpresa(QWidget* owner = nullptr);

  TZQuery Empresa;
  TDataSource DsEmpresa{&Empresa};
  // The current company's counters (page Numeração).
  TZQuery EmpNumero;
  TDataSource DsEmpNumero{&EmpNumero};
  QString NomeAnterior;

  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void KeyPress(QObject* Sender, QChar& Key);
  // The grid and the CNPJ: Insert runs the include action; Enter in the grid
  // moves to the next column, from the CNPJ to "Inscrição Estadual".
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  // Enter in the phone saves the row and goes back to the grid's first column.
  void TelefoneKeyDown(QObject* Sender, int& Key);
  void EmpresaAfterInsert();
  void IncluirClick(QObject* Sender);
  void BtEditarClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void SaidaClick(QObject* Sender);
  void PgConfigChange();
  void LogoJPGClick(QObject* Sender);
  void LimpaLogoClick(QObject* Sender);
  void LbCfopPadraoClick(QObject* Sender);
  // "Definir Certificado": the company confirmed in the chooser, then its
  // certificate and emission settings; the screen minimised meanwhile.
  void btnCertificadoClick(QObject* Sender);
  void FormaPagamentoFarmaciaEnter(QObject* Sender);

  // Before any edit: the right, and the name the edit begins from.
  void EmpresaBeforeEdit();
  // Before any post of a company (the button, a move to another row, the logo):
  // the checks in their order, then the row, its logged changes and the rename of
  // its name in every table, as one posting; the row is read again.
  void EmpresaBeforePost();
  void EmpNumeroBeforePost();

private:
  void preparaCampos();
  void recarrega(const QString& Recno);
  // Refuses (message and abort) what the logged user has not the right to do.
  void exigeDireito(const QString& Direito);
  void recusa(const QString& Texto, QWidget* Foco, const QString& Tipo = QStringLiteral("OK"));
};

// Opens the register as the tables and e-commerce menus do: a register already
// open is brought up maximised, else a new one is shown modally.
void AbreTabelaEmpresa();
