#pragma once
// The assembly form the customer signs ("Controle de Montagem"): the header
// with the logo, the customer's name, address and phones, the assembler and
// the assembly date; one line per item to assemble (DetTmp over the
// workstation's work table); the declaration of assembly with the customer's
// acceptance at the foot. The delivery window prepares its values and work
// table (stock/EstEntregaRegras.h) and prints it through ImprimeFormularioMontagem.
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "platform/KvRelatorio.h"

namespace entrega {
struct FormularioMontagem;
}

class TImpMontagem : public TForm {
  Q_OBJECT
public:
  explicit TImpMontagem(TZConnection* Conexao);
  ~TImpMontagem() override;

  std::unique_ptr<TRLReport> PrNotaMontagem;
  TRLImage* Imagem;
  TRLLabel *QrFantasia, *QrTelefone, *QrEndereco, *QrBairro, *QrCep, *QrReferencia;
  TRLLabel *QrEmpresa, *QrNumero, *QrMontador, *QrData;
  TZQuery DetTmp;
  TDataSource DsDetTmp{&DetTmp};

  void FormClose(QObject* Sender, TCloseAction& Action);
};

// Fills the form from the prepared values and previews it (the window that
// asked is minimised meanwhile by the caller); Foco gets the focus afterwards.
void ImprimeFormularioMontagem(const entrega::FormularioMontagem& F, QWidget* Foco);
// Installs it as the delivery window's assembly form.
void InstalaFormularioMontagem();
