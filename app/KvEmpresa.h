#pragma once
// The company chooser "Escolher Empresa" (TFrmEscolherEmpresa): a plain choice
// of a company of the group, or the switch of a stored document to the company
// chosen (app/KvEmpresaRegras.h).
#include "app/ui_KvEmpresa.h"
#include "platform/gui/KvForm.h"

class TFrmEscolherEmpresa : public TForm, public Ui::TFrmEscolherEmpresa {
  Q_OBJECT
public:
  explicit TFrmEscolherEmpresa(QWidget* owner = nullptr);

  // Fills the list and, with two companies or more, shows the chooser; the
  // company chosen comes back in EmpresaEscolhida (empty when the user leaves
  // or the switch is refused). Without Numero it is a plain choice.
  void AtivarEmpresa(const QString& EmpresaDocumento, const QString& EmpresaSugerida, const QString& Numero,
                     const QString& TabelaCabecalho, const QString& TabelaDetalhe, QString& EmpresaEscolhida);

  void FormCreate(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void BtSigaClick(QObject* Sender);

private:
  QString documento_, numero_, cabecalho_, detalhe_, escolhida_;
};

// Installs the chooser behind EscolheEmpresa.
void InstalaEscolheEmpresa();
